// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Answers as Qt's announcements (Qt 6.8 and later), made from the control
// with the focus: at once where the focus stays or has already moved, once
// the focus is in it where the event shows a window.

#include "Answers.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace {

// How long an answer waits at most for the focus to land in the window it
// goes with: a window manager activates a new window within a few
// milliseconds, and one that does not must not swallow the answer.
constexpr int WaitLimitMs = 500;

void Announce(QWidget* source, const QString& sentence, TUrgency urgency)
{
    QAccessibleAnnouncementEvent announcement(source, sentence);
    announcement.setPoliteness(urgency == TUrgency::Assertive
                                   ? QAccessible::AnnouncementPoliteness::Assertive
                                   : QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&announcement);
}

class TAnnouncedAnswers final : public TAnswers {
public:
    TAnnouncedAnswers()
    {
        FWaitLimit.setSingleShot(true);
        FWaitLimit.setInterval(WaitLimitMs);
        QObject::connect(&FWaitLimit, &QTimer::timeout, [this] { AnnounceWaiting(); });
    }

    void Say(const QString& sentence, TUrgency urgency, QWidget* window, QWidget* landing,
             QWidget* shownWindow) override
    {
        AnnounceWaiting();
        QWidget* focus = QApplication::focusWidget();
        if (shownWindow && !(focus && focus->window() == shownWindow)) {
            FWaiting = sentence;
            FWaitingUrgency = urgency;
            FWaitingFor = shownWindow;
            FWaitLimit.start();
            return;
        }
        Announce(landing ? landing : (focus ? focus : window), sentence, urgency);
    }

    void FocusChanged(QWidget* /*old*/, QWidget* now) override
    {
        if (FWaitingFor && now && now->window() == FWaitingFor)
            AnnounceWaiting();
    }

    void WindowHidden(QWidget* window) override
    {
        if (FWaitingFor == window)
            AnnounceWaiting();
    }

    bool Waiting() const override { return !FWaiting.isEmpty(); }

private:
    // The answer waiting for the focus goes out when it has landed, or at
    // the latest after a while.
    void AnnounceWaiting()
    {
        FWaitLimit.stop();
        if (FWaiting.isEmpty())
            return;
        const QString sentence = FWaiting;
        FWaiting.clear();
        QWidget* window = FWaitingFor;
        FWaitingFor = nullptr;
        QWidget* focus = QApplication::focusWidget();
        QWidget* source = focus ? focus : window;
        if (source)
            Announce(source, sentence, FWaitingUrgency);
    }

    // An answer waiting for the focus to land in the window it goes with.
    QString FWaiting;
    TUrgency FWaitingUrgency = TUrgency::Polite;
    QPointer<QWidget> FWaitingFor;
    QTimer FWaitLimit;
};

}  // namespace

std::unique_ptr<TAnswers> TAnswers::ForThisQt()
{
    return std::make_unique<TAnnouncedAnswers>();
}

void TAnswers::PrepareWindow(QWidget* /*window*/) { }
