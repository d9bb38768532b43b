// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Announcer.h"

#include <memory>

class QString;
class QWidget;

// How an answer reaches a screen reader with this build's Qt: as Qt's
// announcement (Qt 6.8 and later, AnnouncedAnswers.cpp), or, before,
// carried by the control the focus lands on, or said by the window's notice
// (CarriedAnswers.cpp). CMake compiles one of the two.
class TAnswers {
public:
    static std::unique_ptr<TAnswers> ForThisQt();
    // Gives a new window what the answers need of it.
    static void PrepareWindow(QWidget* window);

    virtual ~TAnswers() = default;

    // The answer to the event being handled, from a handler of `window`;
    // `landing` is the control the focus lands on with the event, if any,
    // `shownWindow` the window the event showed, if any.
    virtual void Say(const QString& sentence, TUrgency urgency, QWidget* window, QWidget* landing,
                     QWidget* shownWindow)
        = 0;
    virtual void FocusChanged(QWidget* old, QWidget* now) = 0;
    virtual void WindowHidden(QWidget* window) = 0;
};
