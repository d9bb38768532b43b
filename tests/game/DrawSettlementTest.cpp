// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CaseName.h"
#include "ScriptedGame.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

using TNumbers = std::array<std::int32_t, DrawSize>;
using TTicket = std::array<std::int32_t, TicketSize>;
constexpr TTicket EmptyTicket{};    // the fresh ticket, left as it is
constexpr TNumbers NothingDrawn{};  // what a refused request reports
enum TCasino { Open, Closed };

// One draw request on a prepared game: the bank and milestone it starts
// from, the ticket and what the draw must yield. The draw's own numbers
// script the generator unless the row gives raw values of its own; every
// scripted value is consumed, and nothing more. A request is played unless
// nothing is drawn, and a milestone passed unless it stays as it was.
struct TSettlementCase {
    const char* Name;
    std::int32_t Bank;
    std::int32_t Milestone;  // what the setup leaves; checked so the row stays honest
    TTicket Ticket;
    TNumbers Drawn;
    std::int32_t Hits;
    std::int32_t BankAfter;
    std::int32_t MilestoneAfter;
    TCasino Casino;
    std::vector<std::int32_t> Raw{};
};

void PrintTo(const TSettlementCase& c, std::ostream* os)
{
    *os << c.Name;
}

std::vector<std::int32_t> ScriptFor(const TSettlementCase& c)
{
    if (!c.Raw.empty() || c.Drawn == NothingDrawn)
        return c.Raw;
    std::vector<std::int32_t> raw;
    for (const std::int32_t number : c.Drawn)
        raw.push_back(RawFor(number));
    return raw;
}

// clang-format off
const TSettlementCase SettlementCases[] = {
    // name                                             bank   milestone ticket          drawn            hits bank   milestone casino  raw values
    //                                                                                                         after  after
    {"FreshGameWithEmptyTicketWinsNothing",             100,   1000,     EmptyTicket,    {1, 2, 3, 4},    0,   80,    1000,     Open},
    {"OneHitPays80LessTheTicket",                       100,   1000,     {5, 6, 7, 8},   {9, 5, 10, 11},  1,   160,   1000,     Open},
    {"EverySlotMatchedOnce",                            100,   1000,     {5, 6, 7, 8},   {8, 7, 6, 5},    4,   400,   1000,     Open},
    {"SameNumberInAllSlotsHitsFourTimes",               100,   1000,     {7, 7, 7, 7},   {1, 7, 2, 3},    4,   400,   1000,     Open},
    {"RepeatedTicketNumberCountsPerSlot",               100,   1000,     {7, 7, 3, 9},   {3, 7, 20, 21},  3,   320,   1000,     Open},
    // Every position sees repeats of each earlier number, some only after
    // the modulo reduction; a repeat is neither kept nor paid.
    {"RepeatsInTheDrawAreRedrawnAndNotPaid",            100,   1000,     {5, 6, 30, 31}, {5, 6, 7, 8},    2,   240,   1000,     Open,   {4, 4, 44, 5, 84, 45, 6, 46, 5, 4, 7}},
    {"RawValuesAreReducedModulo40",                     100,   1000,     {40, 1, 2, 9},  {40, 1, 2, 7},   3,   320,   1000,     Open,   {79, 40, 81, 2147483646}},
    {"LastTwentyWithoutHitEmptiesTheBankQuietly",       20,    1000,     {1, 2, 3, 4},   {5, 6, 7, 8},    0,   0,     1000,     Open},
    {"LastTwentyWithHitIsPaidBeforeTheCharge",          20,    1000,     {1, 2, 3, 4},   {5, 1, 7, 8},    1,   80,    1000,     Open},
    {"EmptyBankIsRefusedWithoutConsultingTheGenerator", 0,     1000,     {1, 2, 3, 4},   NothingDrawn,    0,   0,     1000,     Open},
    {"BankOfExactly1000DoesNotPassTheMilestone",        700,   1000,     {1, 1, 1, 1},   {2, 1, 3, 4},    4,   1000,  1000,     Open},
    {"BankOf1020PassesTheMilestoneOnce",                960,   1000,     {1, 2, 3, 4},   {10, 11, 4, 12}, 1,   1020,  2000,     Open},
    {"BankOfExactly10000KeepsTheCasinoOpen",            9940,  10000,    {1, 2, 3, 4},   {2, 10, 11, 12}, 1,   10000, 10000,    Open},
    {"BankOf10020ClosesTheCasino",                      9960,  10000,    {1, 2, 3, 4},   {2, 10, 11, 12}, 1,   10020, 11000,    Closed},
    {"DrawAfterClosingIsSettledAsUsual",                10040, 11000,    {1, 2, 3, 4},   {5, 6, 7, 8},    0,   10020, 11000,    Closed},
};
// clang-format on

class DrawSettlementTest : public testing::TestWithParam<TSettlementCase> { };

TEST_P(DrawSettlementTest, SettlesOneRequest)
{
    const TSettlementCase& c = GetParam();
    TScriptedGame scripted;
    TTicketGame& game = scripted.Game();
    ASSERT_NO_FATAL_FAILURE(scripted.ReachBank(c.Bank));
    if (c.Ticket != EmptyTicket)
        scripted.FillTicket(c.Ticket);
    game.SetSlot(2);
    ASSERT_EQ(game.Money(), c.Bank);
    ASSERT_EQ(game.Milestone(), c.Milestone);

    const std::size_t callsBefore = scripted.Script().Calls();
    const std::vector<std::int32_t> raw = ScriptFor(c);
    scripted.Script().Append(raw);
    const TDrawResult result = game.Draw();

    EXPECT_EQ(scripted.Script().Calls() - callsBefore, raw.size())
        << "the generator must be consulted exactly as often as the draw needs";
    EXPECT_EQ(result.Played, c.Drawn != NothingDrawn);
    EXPECT_EQ(result.Drawn, c.Drawn);
    EXPECT_EQ(result.Hits, c.Hits);
    EXPECT_EQ(result.Money, c.BankAfter);
    const bool milestonePassed = c.MilestoneAfter != c.Milestone;
    EXPECT_EQ(result.MilestoneReached, milestonePassed);
    if (milestonePassed) {
        EXPECT_EQ(result.MilestoneAmount, c.Milestone);
    }
    EXPECT_EQ(result.CasinoClosed, c.Casino == Closed);

    EXPECT_EQ(game.Money(), c.BankAfter);
    EXPECT_EQ(game.Milestone(), c.MilestoneAfter);
    EXPECT_EQ(game.SlotPos(), 2) << "a draw leaves the cursor alone";
    for (std::int32_t slot = 0; slot < TicketSize; ++slot)
        EXPECT_EQ(game.Ticket(slot), c.Ticket[static_cast<std::size_t>(slot)]) << "slot " << slot;
}

INSTANTIATE_TEST_SUITE_P(Rules, DrawSettlementTest, testing::ValuesIn(SettlementCases),
                         TCaseName());

}  // namespace
