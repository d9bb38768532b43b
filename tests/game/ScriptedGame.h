// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ScriptedGenerator.h"
#include "TicketGame.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>

// A game wired to a scripted generator the test can still reach.
class TScriptedGame {
public:
    TScriptedGame() : TScriptedGame(std::make_unique<TScriptedGenerator>()) { }

    TTicketGame& Game() { return FGame; }
    TScriptedGenerator& Script() { return *FScript; }

    void FillTicket(const std::array<std::int32_t, TicketSize>& numbers)
    {
        FGame.SetSlot(0);
        for (const std::int32_t number : numbers)
            FGame.PickNumber(number);
    }

    // Brings the bank to `target` (a multiple of TicketPrice, >= 0) by real
    // draws: jackpots of +300 on a ticket of four 1s, then blank draws of -20.
    // Every jackpot stays below a full MilestoneStep, so the milestone ends up
    // as the first multiple of 1000 not below the highest bank on the way.
    // Leaves the ticket as four 1s and SlotPos 0.
    void ReachBank(std::int32_t target)
    {
        ASSERT_EQ(FGame.Money(), StartMoney) << "ReachBank starts from a new game";
        ASSERT_GE(target, 0);
        ASSERT_EQ(target % TicketPrice, 0);
        if (target == StartMoney)
            return;
        FillTicket({1, 1, 1, 1});
        constexpr std::int32_t jackpot = TicketSize * HitPrize - TicketPrice;
        static_assert(jackpot < MilestoneStep);
        while (FGame.Money() < target) {
            FScript->AppendNumbers({1, 2, 3, 4});
            ASSERT_EQ(FGame.Draw().Hits, TicketSize);
        }
        while (FGame.Money() > target) {
            FScript->AppendNumbers({5, 6, 7, 8});
            ASSERT_EQ(FGame.Draw().Hits, 0);
        }
    }

private:
    explicit TScriptedGame(std::unique_ptr<TScriptedGenerator> script)
        : FScript(script.get()), FGame(std::move(script))
    {
    }

    TScriptedGenerator* FScript;  // owned by FGame
    TTicketGame FGame;
};
