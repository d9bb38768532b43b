// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StoredLayout.h"

#include <QWidget>

#include <cmath>

void TStoredLayout::Record(QWidget* client)
{
    FClientSize = client->size();
    FControls.clear();
    const QList<QWidget*> controls
        = client->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* control : controls) {
        if (!control->isWindow())
            FControls.push_back({control, control->geometry()});
    }
}

void TStoredLayout::Apply(double factor) const
{
    for (const TPlaced& placed : FControls) {
        if (placed.Control)
            placed.Control->setGeometry(Scaled(placed.Geometry, factor));
    }
}

int TStoredLayout::Scaled(int stored, double factor)
{
    return static_cast<int>(std::lround(stored * factor));
}

QSize TStoredLayout::Scaled(QSize stored, double factor)
{
    return {Scaled(stored.width(), factor), Scaled(stored.height(), factor)};
}

QRect TStoredLayout::Scaled(const QRect& stored, double factor)
{
    // From the scaled edges, not the scaled size: neighbours stay neighbours.
    const int left = Scaled(stored.left(), factor);
    const int top = Scaled(stored.top(), factor);
    return {left, top, Scaled(stored.left() + stored.width(), factor) - left,
            Scaled(stored.top() + stored.height(), factor) - top};
}
