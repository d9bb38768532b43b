// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AnnouncedAnswers.h"

#include <QAccessible>
#include <QApplication>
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

}  // namespace

std::unique_ptr<TAnswers> TAnswers::ForThisQt()
{
    return std::make_unique<TAnnouncedAnswers>();
}

void TAnswers::PrepareWindow(QWidget* /*window*/) { }

TAnnouncedAnswers::TAnnouncedAnswers()
{
    FWaitLimit.setSingleShot(true);
    FWaitLimit.setInterval(WaitLimitMs);
    QObject::connect(&FWaitLimit, &QTimer::timeout, [this] { AnnounceWaiting(); });
}

void TAnnouncedAnswers::Say(const QString& sentence, TUrgency urgency, QWidget* window,
                            QWidget* landing, QWidget* shownWindow)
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

void TAnnouncedAnswers::FocusChanged(QWidget* /*old*/, QWidget* now)
{
    if (FWaitingFor && now && now->window() == FWaitingFor)
        AnnounceWaiting();
}

void TAnnouncedAnswers::WindowHidden(QWidget* window)
{
    if (FWaitingFor == window)
        AnnounceWaiting();
}

void TAnnouncedAnswers::AnnounceWaiting()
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
