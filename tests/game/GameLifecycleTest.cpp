// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScriptedGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace {

// The test cannot know the seed, so its checks hold for whatever is drawn: the four slots hold 0
// and drawn numbers lie in 1..40, so nothing hits and the bank goes from 100 to 80.
TEST(GameLifecycleTest, ProductionGameStartsWithEmptyTicketAndPlaysFromTheClockSeed)
{
    TTicketGame game;
    for (std::int32_t slot = 0; slot < TicketSize; ++slot)
        EXPECT_EQ(game.Ticket(slot), 0) << "slot " << slot;
    EXPECT_EQ(game.SlotPos(), 0);
    EXPECT_EQ(game.Money(), 100);
    EXPECT_EQ(game.Milestone(), 1000);

    const TDrawResult result = game.Draw();
    ASSERT_TRUE(result.Played);
    EXPECT_EQ(result.Hits, 0) << "an empty ticket cannot hit";
    EXPECT_EQ(result.Money, 80);
    for (const std::int32_t number : result.Drawn) {
        EXPECT_GE(number, 1);
        EXPECT_LE(number, NumberCount);
        // A count of 1 for each number means that no two of the four are equal.
        EXPECT_EQ(std::count(result.Drawn.begin(), result.Drawn.end(), number), 1);
    }
}

TEST(GameLifecycleTest, GameWithoutGeneratorIsRejected)
{
    EXPECT_THROW(TTicketGame{std::unique_ptr<TRandomGenerator>()}, std::invalid_argument);
}

TEST(GameLifecycleTest, LastTwentyLostQuietlyThenRequestsAreRefusedUntilNewGame)
{
    TScriptedGame scripted;
    TTicketGame& game = scripted.Game();
    // Four blank draws take the bank from 100 to 20. ReachBank overwrites the ticket with four 1s,
    // so the test's own ticket has to be filled in afterwards.
    ASSERT_NO_FATAL_FAILURE(scripted.ReachBank(20));
    scripted.FillTicket({1, 2, 3, 4});

    scripted.Script().AppendNumbers({5, 6, 7, 8});
    const TDrawResult last = game.Draw();
    EXPECT_TRUE(last.Played);
    EXPECT_EQ(last.Money, 0);
    EXPECT_FALSE(last.MilestoneReached);
    EXPECT_FALSE(last.CasinoClosed) << "emptying the bank is not reported by the draw that does it";

    // Taken after the last played draw, so the comparison below covers just the refused requests.
    // Asking twice shows that the first refusal changed nothing.
    const std::size_t calls = scripted.Script().Calls();
    for (int request = 1; request <= 2; ++request) {
        const TDrawResult refused = game.Draw();
        EXPECT_FALSE(refused.Played) << "request " << request;
        EXPECT_EQ(refused.Drawn, (std::array<std::int32_t, DrawSize>{0, 0, 0, 0}));
        EXPECT_EQ(refused.Hits, 0);
        EXPECT_EQ(refused.Money, 0);
        EXPECT_FALSE(refused.MilestoneReached);
        EXPECT_FALSE(refused.CasinoClosed);
        EXPECT_EQ(game.Money(), 0);
        EXPECT_EQ(game.Milestone(), 1000);
    }
    EXPECT_EQ(scripted.Script().Calls(), calls)
        << "a refused request must not consult the generator";

    game.NewGame();
    // The ticket 1 2 3 4 has outlived the lost game, so the 1 hits once: 100 + 80 - 20 = 160.
    scripted.Script().AppendNumbers({1, 6, 7, 8});
    const TDrawResult again = game.Draw();
    EXPECT_TRUE(again.Played);
    EXPECT_EQ(again.Money, 160);
}

TEST(GameLifecycleTest, NewGameAfterClosingRestoresBankAndKeepsTicketAndCursor)
{
    TScriptedGame scripted;
    TTicketGame& game = scripted.Game();
    // 33 jackpots of 300 lift the bank to exactly 10000, which passes neither the milestone of
    // 10000 nor the casino limit; two blank draws then bring it down to 9960.
    ASSERT_NO_FATAL_FAILURE(scripted.ReachBank(9960));
    scripted.FillTicket({1, 2, 3, 4});
    game.SetSlot(1);
    game.PickNumber(17);  // ticket 1 17 3 4, cursor on slot 2

    // Only the 3 hits: 9960 + 80 - 20 = 10020, which passes the milestone and closes the casino in
    // the same draw.
    scripted.Script().AppendNumbers({3, 10, 11, 12});
    ASSERT_TRUE(game.Draw().CasinoClosed);
    ASSERT_EQ(game.Money(), 10020);
    ASSERT_EQ(game.Milestone(), 11000);

    const std::size_t calls = scripted.Script().Calls();
    game.NewGame();
    EXPECT_EQ(game.Money(), 100);
    EXPECT_EQ(game.Milestone(), 1000);
    EXPECT_EQ(game.Ticket(0), 1);
    EXPECT_EQ(game.Ticket(1), 17);
    EXPECT_EQ(game.Ticket(2), 3);
    EXPECT_EQ(game.Ticket(3), 4);
    EXPECT_EQ(game.SlotPos(), 2);
    EXPECT_EQ(scripted.Script().Calls(), calls) << "a new game does not touch the generator";
}

}  // namespace
