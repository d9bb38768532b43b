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
constexpr std::array<std::int32_t, TicketSize> EmptyTicket{};

// One draw request on a prepared game: the bank and milestone it starts
// from, the ticket, the generator's raw output, and everything it must yield.
struct TSettlementCase {
    const char* Name;
    std::int32_t BankBefore;
    std::int32_t MilestoneBefore;  // what the setup leaves; checked so the row stays honest
    std::array<std::int32_t, TicketSize> Ticket;  // EmptyTicket keeps the fresh ticket
    std::vector<std::int32_t> Raw;                // consumed in full, and nothing more

    bool Played;
    TNumbers Drawn;
    std::int32_t Hits;
    std::int32_t Money;
    bool MilestoneReached;
    std::int32_t MilestoneAmount;
    std::int32_t MilestoneAfter;
    bool CasinoClosed;
};

void PrintTo(const TSettlementCase& c, std::ostream* os)
{
    *os << c.Name;
}

std::vector<std::int32_t> RawFor(const TNumbers& numbers)
{
    std::vector<std::int32_t> raw;
    for (const std::int32_t number : numbers)
        raw.push_back(::RawFor(number));
    return raw;
}

const TSettlementCase SettlementCases[] = {
    {"FreshGameWithEmptyTicketWinsNothing",
     100,
     1000,
     EmptyTicket,
     RawFor({1, 2, 3, 4}),
     true,
     {1, 2, 3, 4},
     0,
     80,
     false,
     0,
     1000,
     false},
    {"OneHitPays80LessTheTicket",
     100,
     1000,
     {5, 6, 7, 8},
     RawFor({9, 5, 10, 11}),
     true,
     {9, 5, 10, 11},
     1,
     160,
     false,
     0,
     1000,
     false},
    {"EverySlotMatchedOnce",
     100,
     1000,
     {5, 6, 7, 8},
     RawFor({8, 7, 6, 5}),
     true,
     {8, 7, 6, 5},
     4,
     400,
     false,
     0,
     1000,
     false},
    {"SameNumberInAllSlotsHitsFourTimes",
     100,
     1000,
     {7, 7, 7, 7},
     RawFor({1, 7, 2, 3}),
     true,
     {1, 7, 2, 3},
     4,
     400,
     false,
     0,
     1000,
     false},
    {"RepeatedTicketNumberCountsPerSlot",
     100,
     1000,
     {7, 7, 3, 9},
     RawFor({3, 7, 20, 21}),
     true,
     {3, 7, 20, 21},
     3,
     320,
     false,
     0,
     1000,
     false},
    // Every position sees repeats of each earlier number, some only after
    // the modulo reduction; a repeat is neither kept nor paid.
    {"RepeatsInTheDrawAreRedrawnAndNotPaid",
     100,
     1000,
     {5, 6, 30, 31},
     {4, 4, 44, 5, 84, 45, 6, 46, 5, 4, 7},
     true,
     {5, 6, 7, 8},
     2,
     240,
     false,
     0,
     1000,
     false},
    {"RawValuesAreReducedModulo40",
     100,
     1000,
     {40, 1, 2, 9},
     {79, 40, 81, 2147483646},
     true,
     {40, 1, 2, 7},
     3,
     320,
     false,
     0,
     1000,
     false},
    {"LastTwentyWithoutHitEmptiesTheBankQuietly",
     20,
     1000,
     {1, 2, 3, 4},
     RawFor({5, 6, 7, 8}),
     true,
     {5, 6, 7, 8},
     0,
     0,
     false,
     0,
     1000,
     false},
    {"LastTwentyWithHitIsPaidBeforeTheCharge",
     20,
     1000,
     {1, 2, 3, 4},
     RawFor({5, 1, 7, 8}),
     true,
     {5, 1, 7, 8},
     1,
     80,
     false,
     0,
     1000,
     false},
    {"EmptyBankIsRefusedWithoutConsultingTheGenerator",
     0,
     1000,
     {1, 2, 3, 4},
     {},
     false,
     {0, 0, 0, 0},
     0,
     0,
     false,
     0,
     1000,
     false},
    {"BankOfExactly1000DoesNotPassTheMilestone",
     700,
     1000,
     {1, 1, 1, 1},
     RawFor({2, 1, 3, 4}),
     true,
     {2, 1, 3, 4},
     4,
     1000,
     false,
     0,
     1000,
     false},
    {"BankOf1020PassesTheMilestoneOnce",
     960,
     1000,
     {1, 2, 3, 4},
     RawFor({10, 11, 4, 12}),
     true,
     {10, 11, 4, 12},
     1,
     1020,
     true,
     1000,
     2000,
     false},
    {"BankOfExactly10000KeepsTheCasinoOpen",
     9940,
     10000,
     {1, 2, 3, 4},
     RawFor({2, 10, 11, 12}),
     true,
     {2, 10, 11, 12},
     1,
     10000,
     false,
     0,
     10000,
     false},
    {"BankOf10020ClosesTheCasino",
     9960,
     10000,
     {1, 2, 3, 4},
     RawFor({2, 10, 11, 12}),
     true,
     {2, 10, 11, 12},
     1,
     10020,
     true,
     10000,
     11000,
     true},
    {"DrawAfterClosingIsSettledAsUsual",
     10040,
     11000,
     {1, 2, 3, 4},
     RawFor({5, 6, 7, 8}),
     true,
     {5, 6, 7, 8},
     0,
     10020,
     false,
     0,
     11000,
     true},
};

class DrawSettlementTest : public testing::TestWithParam<TSettlementCase> { };

TEST_P(DrawSettlementTest, SettlesOneRequest)
{
    const TSettlementCase& c = GetParam();
    TScriptedGame scripted;
    TTicketGame& game = scripted.Game();
    ASSERT_NO_FATAL_FAILURE(scripted.ReachBank(c.BankBefore));
    if (c.Ticket != EmptyTicket)
        scripted.FillTicket(c.Ticket);
    game.SetSlot(2);
    ASSERT_EQ(game.Money(), c.BankBefore);
    ASSERT_EQ(game.Milestone(), c.MilestoneBefore);

    const std::size_t callsBefore = scripted.Script().Calls();
    scripted.Script().Append(c.Raw);
    const TDrawResult result = game.Draw();

    EXPECT_EQ(scripted.Script().Calls() - callsBefore, c.Raw.size())
        << "the generator must be consulted exactly as often as the draw needs";
    EXPECT_EQ(result.Played, c.Played);
    EXPECT_EQ(result.Drawn, c.Drawn);
    EXPECT_EQ(result.Hits, c.Hits);
    EXPECT_EQ(result.Money, c.Money);
    EXPECT_EQ(result.MilestoneReached, c.MilestoneReached);
    if (c.MilestoneReached) {
        EXPECT_EQ(result.MilestoneAmount, c.MilestoneAmount);
    }
    EXPECT_EQ(result.CasinoClosed, c.CasinoClosed);

    EXPECT_EQ(game.Money(), c.Money);
    EXPECT_EQ(game.Milestone(), c.MilestoneAfter);
    EXPECT_EQ(game.SlotPos(), 2) << "a draw leaves the cursor alone";
    for (std::int32_t slot = 0; slot < TicketSize; ++slot)
        EXPECT_EQ(game.Ticket(slot), c.Ticket[static_cast<std::size_t>(slot)]) << "slot " << slot;
}

INSTANTIATE_TEST_SUITE_P(Rules, DrawSettlementTest, testing::ValuesIn(SettlementCases),
                         TCaseName());

}  // namespace
