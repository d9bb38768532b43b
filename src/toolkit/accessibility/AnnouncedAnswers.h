// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Answers.h"

#include <QPointer>
#include <QString>
#include <QTimer>

class QWidget;

// Answers as Qt's announcements (Qt 6.8 and later), made from the control
// with the focus: at once where the focus stays or has already moved, once
// the focus is in it where the event shows a window.
class TAnnouncedAnswers final : public TAnswers {
public:
    TAnnouncedAnswers();

    void Say(const QString& sentence, TUrgency urgency, QWidget* window, QWidget* landing,
             QWidget* shownWindow) override;
    void FocusChanged(QWidget* old, QWidget* now) override;
    void WindowHidden(QWidget* window) override;

    // Whether an answer waits for the focus to land in its window.
    bool Waiting() const { return !FWaiting.isEmpty(); }

private:
    // The answer waiting for the focus goes out when it has landed, or at
    // the latest after a while.
    void AnnounceWaiting();

    QString FWaiting;
    TUrgency FWaitingUrgency = TUrgency::Polite;
    QPointer<QWidget> FWaitingFor;
    QTimer FWaitLimit;
};
