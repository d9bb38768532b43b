// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Announcer.h"
#include "Answers.h"

class QWidget;

// What the tests see of the announcer's answers beyond what a screen reader
// hears.
struct TAnnouncerProbe {
    // The control that carries an answer now (before Qt 6.8).
    static QWidget* Carrier(const TAnnouncer& announcer) { return announcer.FAnswers->Carrier(); }
    // Whether an answer waits for the focus to land in its window (Qt 6.8
    // and later).
    static bool Waiting(const TAnnouncer& announcer) { return announcer.FAnswers->Waiting(); }
};
