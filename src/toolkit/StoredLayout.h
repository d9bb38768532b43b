// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointer>
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

// A window's stored layout (its client size, the place and size of every
// control), kept as stored so that it can be drawn at any text size: each
// edge is scaled from the stored one, so controls that meet in the stored
// layout still meet, and none overlaps another that it did not overlap.
class TStoredLayout {
public:
    // Takes the layout as it stands now: the client area's size and the
    // controls placed on it.
    void Record(QWidget* client);

    // The stored client size at a factor.
    QSize ClientSize(double factor) const { return Scaled(FClientSize, factor); }
    // Places and sizes every control at a factor; 1 is the stored layout.
    void Apply(double factor) const;

    static int Scaled(int stored, double factor);
    static QSize Scaled(QSize stored, double factor);
    static QRect Scaled(const QRect& stored, double factor);

private:
    struct TPlaced {
        QPointer<QWidget> Control;
        QRect Geometry;
    };
    QSize FClientSize;
    std::vector<TPlaced> FControls;
};
