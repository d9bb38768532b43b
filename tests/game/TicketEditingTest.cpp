// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CaseName.h"
#include "ScriptedGame.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <string>

namespace {

// Copies the whole ticket out slot by slot, so a test can compare all slots in one assertion and
// catch a write to the wrong one. The loop stays within 0 to TicketSize - 1 because Ticket throws
// std::out_of_range beyond that.
std::array<std::int32_t, TicketSize> TicketOf(const TTicketGame& game)
{
    std::array<std::int32_t, TicketSize> ticket{};
    for (std::int32_t slot = 0; slot < TicketSize; ++slot)
        ticket[static_cast<std::size_t>(slot)] = game.Ticket(slot);
    return ticket;
}

// Four picks fill slots 0 to 3 and bring the cursor back to 0, so the fifth pick, 22, replaces the
// 1 and leaves the cursor at 1.
TEST(TicketEditingTest, FifthPickWrapsAroundAndOverwritesSlotZero)
{
    TScriptedGame scripted;
    TTicketGame& game = scripted.Game();
    struct TPick {
        std::int32_t Number;
        std::int32_t CursorAfter;
    };
    // clang-format off
    const TPick picks[] = {
        // number  cursor after
        {1,        1},
        {40,       2},
        {13,       3},
        {13,       0},
        {22,       1},
    };
    // clang-format on
    for (std::size_t i = 0; i < std::size(picks); ++i) {
        game.PickNumber(picks[i].Number);
        EXPECT_EQ(game.SlotPos(), picks[i].CursorAfter) << "after pick " << i + 1;
    }
    // The 13 stands twice because a number already on the ticket is accepted again.
    EXPECT_EQ(TicketOf(game), (std::array<std::int32_t, TicketSize>{22, 40, 13, 13}));
    // Picking is free: the bank and the milestone change with draws, not with ticket edits.
    EXPECT_EQ(game.Money(), StartMoney);
    EXPECT_EQ(game.Milestone(), FirstMilestone);
}

TEST(TicketEditingTest, SetSlotMovesOnlyTheCursorAndThePickLandsThere)
{
    TScriptedGame scripted;
    TTicketGame& game = scripted.Game();
    game.SetSlot(2);
    EXPECT_EQ(game.SlotPos(), 2);
    EXPECT_EQ(TicketOf(game), (std::array<std::int32_t, TicketSize>{0, 0, 0, 0}));

    game.PickNumber(7);
    EXPECT_EQ(TicketOf(game), (std::array<std::int32_t, TicketSize>{0, 0, 7, 0}));
    EXPECT_EQ(game.SlotPos(), 3);

    game.PickNumber(9);
    EXPECT_EQ(TicketOf(game), (std::array<std::int32_t, TicketSize>{0, 0, 7, 9}));
    EXPECT_EQ(game.SlotPos(), 0) << "a pick in the last slot returns the cursor to the first";
}

// Calls the model never gets from the window; each must throw and change nothing.
struct TInvalidCall {
    const char* Name;
    // The std::function wrapper lets calls to different methods, with their bad arguments bound
    // in, share one table.
    std::function<void(TTicketGame&)> Call;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TInvalidCall; without it a failure would print the parameter as raw bytes.
void PrintTo(const TInvalidCall& c, std::ostream* os)
{
    *os << c.Name;
}

// clang-format off
const TInvalidCall InvalidCalls[] = {
    // name                 call
    {"PickNumberZero",      [](TTicketGame& g) { g.PickNumber(0); }},
    {"PickNumber41",        [](TTicketGame& g) { g.PickNumber(41); }},
    {"PickNumberMinusOne",  [](TTicketGame& g) { g.PickNumber(-1); }},
    {"SetSlotMinusOne",     [](TTicketGame& g) { g.SetSlot(-1); }},
    {"SetSlotFour",         [](TTicketGame& g) { g.SetSlot(4); }},
    {"TicketFour",          [](TTicketGame& g) { static_cast<void>(g.Ticket(4)); }},
    {"TicketMinusOne",      [](TTicketGame& g) { static_cast<void>(g.Ticket(-1)); }},
};
// clang-format on

class InvalidInputTest : public testing::TestWithParam<TInvalidCall> { };

TEST_P(InvalidInputTest, ThrowsOutOfRangeAndLeavesTheGameAlone)
{
    TScriptedGame scripted;
    TTicketGame& game = scripted.Game();
    // Play first, so that a call which reset the game would show: the ticket becomes 3, 9, 0, 0
    // and the cursor 2.
    game.PickNumber(3);
    game.PickNumber(9);
    scripted.Script().AppendNumbers({3, 20, 21, 22});
    game.Draw();
    const auto ticket = TicketOf(game);
    const std::int32_t slotPos = game.SlotPos();
    const std::int32_t money = game.Money();
    const std::int32_t milestone = game.Milestone();
    // One hit, the 3, turns 100 into 160: 20 for the draw, 80 for the hit. ASSERT stops here if
    // the setup went wrong, before the bad call is tried.
    ASSERT_EQ(money, 160);

    EXPECT_THROW(GetParam().Call(game), std::out_of_range);

    EXPECT_EQ(TicketOf(game), ticket);
    EXPECT_EQ(game.SlotPos(), slotPos);
    EXPECT_EQ(game.Money(), money);
    EXPECT_EQ(game.Milestone(), milestone);
}

// The generated names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(OutOfRange, InvalidInputTest, testing::ValuesIn(InvalidCalls),
                         TCaseName());

}  // namespace
