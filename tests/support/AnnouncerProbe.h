// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Announcer.h"

#include <QtGlobal>

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include "AnnouncedAnswers.h"
#else
#include "CarriedAnswers.h"
#endif

class QWidget;

// What the tests see of the announcer's answers beyond what a screen reader
// hears: the answers' own state, as this build's Qt keeps it.
struct TAnnouncerProbe {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    static QWidget* Carrier(const TAnnouncer& /*announcer*/)
    {
        return nullptr;
    }
    static bool Waiting(const TAnnouncer& announcer)
    {
        return static_cast<const TAnnouncedAnswers&>(*announcer.FAnswers).Waiting();
    }
#else
    // The control that carries an answer now.
    static QWidget* Carrier(const TAnnouncer& announcer)
    {
        return static_cast<const TCarriedAnswers&>(*announcer.FAnswers).Carrier();
    }
    static bool Waiting(const TAnnouncer& /*announcer*/)
    {
        return false;
    }
#endif
};
