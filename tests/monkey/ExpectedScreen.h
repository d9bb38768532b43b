// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "TicketGame.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class TForm1;

// What the player should see after each action, worked out from the actions
// alone. It keeps a game of its own, seeded like the window's (which draws
// the same numbers as long as the window asks for exactly one draw per
// enabled "Losuj" click), and the few facts of the play that the game does
// not keep. Everything on screen follows from those by the rules in the
// source file, never by replaying what the window's handlers do.
class TExpectedScreen {
public:
    static constexpr int FirstSecondary = 2;  // Form2 ... Form6
    static constexpr int LastSecondary = 6;

    explicit TExpectedScreen(std::uint32_t gameSeed);

    // The player's actions.
    void PickNumber(std::int32_t number);
    void MoveSlot(std::int32_t slot);
    // Nothing happens while the draw button is disabled.
    TDrawResult ClickDraw();
    void NewGame();
    void MenuOpens(int form);
    void PlayerCloses(int form);
    // Typing in edit box 1 ... 9 left this text there; the game never reads it.
    void PlayerTyped(int edit, const QString& boxText);

    bool DrawEnabled() const { return DrawButton().Enabled; }
    bool FormVisible(int form) const { return FOpen[Index(form)]; }
    QString EditText(int edit) const;

    // The first difference between this and the windows, empty when none.
    QString Compare(const TForm1& window) const;

private:
    struct TDrawButton {
        QString Caption;
        bool Enabled;
    };

    static std::size_t Index(int number) { return static_cast<std::size_t>(number); }
    TDrawButton DrawButton() const;
    QString MilestoneCaption() const;
    QString CompareGame(const TTicketGame& shown) const;

    TTicketGame FGame;
    // The facts the game forgets: the last draw that took place (a new game
    // keeps it), the last milestone passed (likewise), and whether the
    // current game has asked for a draw with an empty bank.
    std::optional<TDrawResult> FLastPlayed;
    std::optional<std::int32_t> FLastMilestone;
    bool FAskedWhileBroke = false;
    // Form2 ... Form6 at their numbers: opened, and not closed by the player since.
    std::array<bool, 7> FOpen{};
    // Edit1 ... Edit9 at their numbers: what the player typed since the
    // window last wrote the box.
    std::array<std::optional<QString>, 10> FTyped;
};
