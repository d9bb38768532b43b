// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Announcer.h"

#include "Answers.h"

#include <QAccessible>
#include <QApplication>

// The observer hears only of later changes, so the current state is read here first.
TAnnouncer::TAnnouncer() : FListening(QAccessible::isActive()), FAnswers(TAnswers::ForThisQt())
{
    QAccessible::installActivationObserver(this);
    connect(qApp, &QApplication::focusChanged, this, &TAnnouncer::FocusChanged);
}

TAnnouncer::~TAnnouncer()
{
    // Qt holds a bare pointer to the observer, which must not outlive it.
    QAccessible::removeActivationObserver(this);
}

void TAnnouncer::EventStarts(QEvent::Type type)
{
    FEvent = type;
    // Without this reset, an answer to this event could land where an earlier one moved the focus.
    FShownWindow = nullptr;
    FFocusedWidget = nullptr;
}

void TAnnouncer::WindowShown(QWidget* window)
{
    FShownWindow = window;
}

void TAnnouncer::WindowHidden(QWidget* window)
{
    FAnswers->WindowHidden(window);
}

void TAnnouncer::FocusChanged(QWidget* old, QWidget* now)
{
    // What a click's press focuses is not read anew (see above).
    if (FEvent != QEvent::MouseButtonPress)
        FFocusedWidget = now;
    // Clicks are passed on too, so that a carried answer is released when the focus leaves its
    // control.
    FAnswers->FocusChanged(old, now);
}

QWidget* TAnnouncer::Landing() const
{
    // A shown window outranks a moved focus, and stands in itself when it has no focus widget.
    if (FShownWindow)
        return FShownWindow->focusWidget() ? FShownWindow->focusWidget() : FShownWindow.data();
    return FFocusedWidget;
}

void TAnnouncer::Say(const QString& sentence, TUrgency urgency, QWidget* window)
{
    FAnswers->Say(sentence, urgency, window, Landing(), FShownWindow);
}
