// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ExpectedScreen.h"

#include <QString>

#include <array>
#include <cstdint>
#include <random>

class QSlider;
class TForm1;

// Plays the main window as a restless player would, one random action at a
// time, through the real widgets, and keeps the expected screen in step.
class TMonkeyPlayer {
public:
    enum TAction {
        PickNumber,
        Draw,
        TrackBarGrooveClick,
        TrackBarDrag,
        TrackBarKey,
        TypeIntoEdit,
        NewGame,
        OpenAbout,
        OpenHelp,
        HideByButton,
        HideByCloseBox,
        ClickAboutCaption,
        ActionCount
    };

    struct TCounts {
        std::array<int, ActionCount> Actions{};
        int PlayedDraws = 0;
        int Milestones = 0;
        int Bankruptcies = 0;
        int Closings = 0;
        int MaxBank = 0;
    };

    TMonkeyPlayer(std::uint32_t actionSeed, TForm1& window, TExpectedScreen& expected);

    // Performs one action; returns what was done, for the failure report.
    // A non-empty Mismatch says the widget itself misbehaved at once.
    QString Step();
    QString Mismatch() const { return FMismatch; }

    const TCounts& Counts() const { return FCounts; }
    static const char* ActionName(TAction action);

private:
    TAction ChooseAction();
    int ChooseVisibleSecondary();
    int ChooseInt(int low, int high);

    QString DoPickNumber();
    QString DoDraw();
    QString DoTrackBarGrooveClick();
    QString DoTrackBarDrag();
    QString DoTrackBarKey();
    QString DoTypeIntoEdit();
    QString DoNewGame();
    QString DoOpen(int form, const char* actionName);
    QString DoHide(bool byButton);
    QString DoClickAboutCaption();
    void ExpectSlider(QSlider* trackBar, int before, int expected, const QString& how);

    std::mt19937 FRandom;
    TForm1& FWindow;
    TExpectedScreen& FExpected;
    TCounts FCounts;
    QString FMismatch;
};
