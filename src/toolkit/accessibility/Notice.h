// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// An invisible notification of its window, one for every window: a screen
// reader speaks a notification as it appears, so it appears anew for every
// sentence. It only tells that it appears, and stays hidden: shown and
// hidden for real, it would have the window laid out and painted again for
// every sentence. The sentence is the text of its one label, which screen
// readers tell assistive technologies for a notification, braille displays
// included (Orca builds a notification's braille from its labels alone).
// Built for Qt before 6.8 only: later Qt has announcements of its own.
class TNotice : public QWidget {
    Q_OBJECT

public:
    explicit TNotice(QWidget* window);

    void Show(const QString& sentence);
    QString Sentence() const;

private:
    QLabel* FText;
};
