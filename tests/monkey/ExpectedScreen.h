// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "TicketGame.h"

#include <QString>

#include <array>
#include <cstdint>

class TForm1;

// What the player should see after each action, worked out from the actions
// alone: a game of its own, seeded like the window's, draws the same numbers
// as long as the window asks for exactly one draw per enabled "Losuj" click.
class TExpectedScreen {
public:
    static constexpr int FirstSecondary = 2;  // Form2 ... Form6
    static constexpr int LastSecondary = 6;

    explicit TExpectedScreen(std::uint32_t gameSeed);

    // The player's actions as the window should take them.
    void PickNumber(std::int32_t number);
    void MoveSlot(std::int32_t slot);
    // Nothing happens while the draw button is disabled.
    TDrawResult ClickDraw();
    void NewGame();
    void SetFormVisible(int form, bool visible);
    // What typing leaves in edit box 1 ... 9; the game never reads it.
    void SetEditText(int edit, const QString& text) { FEdits[Index(edit)] = text; }

    const TTicketGame& Game() const { return FGame; }
    bool DrawEnabled() const { return FDrawEnabled; }
    bool FormVisible(int form) const { return FVisible[Index(form)]; }
    const QString& EditText(int edit) const { return FEdits[Index(edit)]; }

    // The first difference between this and the windows, empty when none.
    QString Compare(const TForm1& window) const;

private:
    static std::size_t Index(int number) { return static_cast<std::size_t>(number); }
    void Refresh();
    QString CompareGame(const TTicketGame& shown) const;

    TTicketGame FGame;
    std::array<QString, 10> FEdits;  // Edit1 ... Edit9 at their numbers
    QString FDrawCaption;
    bool FDrawEnabled = true;
    QString FMilestoneCaption;
    std::array<bool, 7> FVisible{};  // Form2 ... Form6 at their numbers
};
