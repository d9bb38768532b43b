// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GameInvariants.h"
#include "RandomGenerator.h"
#include "TicketGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>

namespace {

// The model's whole observable state, read through its public readers.
struct TSnapshot {
    std::array<std::int32_t, TicketSize> Ticket{};
    std::int32_t SlotPos = 0;
    std::int32_t Money = 0;
    std::int32_t Milestone = 0;
};

// Copies the values out, so a snapshot taken before an action still holds the old state once the
// game has moved on.
TSnapshot Snapshot(const TTicketGame& game)
{
    TSnapshot s;
    for (std::int32_t slot = 0; slot < TicketSize; ++slot)
        s.Ticket[static_cast<std::size_t>(slot)] = game.Ticket(slot);
    s.SlotPos = game.SlotPos();
    s.Money = game.Money();
    s.Milestone = game.Milestone();
    return s;
}

// Counted per slot rather than per drawn number, the other way round from a
// straightforward settlement loop.
std::int32_t MatchingPairs(const std::array<std::int32_t, TicketSize>& ticket,
                           const std::array<std::int32_t, DrawSize>& drawn)
{
    // Equals the number of equal (slot, drawn number) pairs only because the drawn numbers are
    // distinct, which ExpectDrawSettled checks separately. Ticket 7 7 3 9 against 3 7 20 21 gives
    // 3, as the repeated 7 counts once per slot.
    std::int32_t pairs = 0;
    for (const std::int32_t number : ticket)
        if (std::find(drawn.begin(), drawn.end(), number) != drawn.end())
            ++pairs;
    return pairs;
}

// Checks one draw against the state before it, without knowing which numbers the generator would
// give: the result, the change of bank and the milestone must all follow from `before` and the
// reported numbers.
void ExpectDrawSettled(const TSnapshot& before, const TSnapshot& after, const TDrawResult& r)
{
    EXPECT_EQ(after.Ticket, before.Ticket);
    EXPECT_EQ(after.SlotPos, before.SlotPos);
    EXPECT_EQ(r.Money, after.Money);
    EXPECT_EQ(r.Played, before.Money > 0) << "refused iff the bank was empty";
    // Depends on the bank after the draw, not on crossing the limit, so a later draw that still
    // ends above the limit reports it again. It holds for refused requests too, whose bank is
    // empty.
    EXPECT_EQ(r.CasinoClosed, after.Money > CasinoLimit);
    if (!r.Played) {
        EXPECT_EQ(r.Drawn, (std::array<std::int32_t, DrawSize>{}));
        EXPECT_EQ(r.Hits, 0);
        EXPECT_FALSE(r.MilestoneReached);
        EXPECT_EQ(after.Money, before.Money);
        EXPECT_EQ(after.Milestone, before.Milestone);
        return;
    }
    for (std::size_t i = 0; i < r.Drawn.size(); ++i) {
        EXPECT_GE(r.Drawn[i], 1);
        EXPECT_LE(r.Drawn[i], NumberCount);
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(r.Drawn[i], r.Drawn[j]) << "drawn twice";
    }
    EXPECT_EQ(r.Hits, MatchingPairs(before.Ticket, r.Drawn));
    // The ticket is charged whether or not it hits: three hits change the bank by 3 * 80 - 20 =
    // 220, no hit by -20.
    EXPECT_EQ(after.Money - before.Money, HitPrize * r.Hits - TicketPrice);
    // Strictly above: a bank of exactly 1000 leaves the milestone of 1000 standing, 1020 passes
    // it.
    EXPECT_EQ(r.MilestoneReached, before.Milestone < after.Money);
    if (r.MilestoneReached) {
        EXPECT_EQ(r.MilestoneAmount, before.Milestone);
        // A single step is enough, because a draw gains at most 4 * 80 - 20 = 300, less than the
        // distance between milestones.
        EXPECT_EQ(after.Milestone, before.Milestone + MilestoneStep);
    } else {
        EXPECT_EQ(after.Milestone, before.Milestone);
    }
}

// How often the interesting outcomes came up, so a run that never reached
// them cannot pass unnoticed.
struct TCoverage {
    int Refused = 0;
    int Milestones = 0;
    // Counts draws that end above the limit, so one closed casino can add several.
    int Closings = 0;
    int MultiHits = 0;
};

// One long game: the player's actions come from `actions`, the draws from a
// minstd generator with the same seed.
void PlayRandomGame(std::uint32_t seed, int steps, TCoverage& coverage)
{
    // The actions have an engine of their own, so choosing them does not use up values of the
    // game's generator.
    std::mt19937 actions(seed);
    TTicketGame game(std::make_unique<TMinStdGenerator>(seed));
    std::uniform_int_distribution<int> kind(0, 99);
    std::uniform_int_distribution<std::int32_t> number(1, NumberCount);
    std::uniform_int_distribution<std::int32_t> slot(0, TicketSize - 1);
    // A player who is broke or has closed the casino soon starts again; one
    // who is playing rarely does, so banks get the time to reach 10000.
    std::bernoulli_distribution restartWhenOver(0.1);
    // With a full ticket a draw gains 12 on average: 4 slots * 4/40 * 80 - 20. From 100 to above
    // 10000 is thus some 825 draws, which a more frequent restart would nearly always cut short.
    std::bernoulli_distribution restartWhilePlaying(0.001);

    for (int step = 0; step < steps; ++step) {
        const TSnapshot before = Snapshot(game);
        const bool over = before.Money <= 0 || before.Money > CasinoLimit;
        const bool restart = over ? restartWhenOver(actions) : restartWhilePlaying(actions);
        // A restart rolls no action; -1 stands for it in the failure message. Otherwise 0..19
        // picks a number, 20..29 moves the cursor and 30..99 draws, so about 70% of the rolls are
        // draws.
        const int action = restart ? -1 : kind(actions);
        if (restart) {
            game.NewGame();
            const TSnapshot after = Snapshot(game);
            EXPECT_EQ(after.Money, StartMoney) << "NewGame";
            EXPECT_EQ(after.Milestone, FirstMilestone);
            EXPECT_EQ(after.Ticket, before.Ticket);
            EXPECT_EQ(after.SlotPos, before.SlotPos);
        } else if (action < 20) {
            const std::int32_t picked = number(actions);
            game.PickNumber(picked);
            const TSnapshot after = Snapshot(game);
            // The expected state is built from the old one: the number goes into the slot under
            // the cursor, which then moves on and wraps from slot 3 to 0.
            TSnapshot expected = before;
            expected.Ticket[static_cast<std::size_t>(before.SlotPos)] = picked;
            expected.SlotPos = (before.SlotPos + 1) % TicketSize;
            EXPECT_EQ(after.Ticket, expected.Ticket) << "PickNumber(" << picked << ")";
            EXPECT_EQ(after.SlotPos, expected.SlotPos);
            EXPECT_EQ(after.Money, before.Money);
            EXPECT_EQ(after.Milestone, before.Milestone);
        } else if (action < 30) {
            const std::int32_t target = slot(actions);
            game.SetSlot(target);
            const TSnapshot after = Snapshot(game);
            EXPECT_EQ(after.SlotPos, target) << "SetSlot(" << target << ")";
            EXPECT_EQ(after.Ticket, before.Ticket);
            EXPECT_EQ(after.Money, before.Money);
            EXPECT_EQ(after.Milestone, before.Milestone);
        } else {
            const TDrawResult result = game.Draw();
            const TSnapshot after = Snapshot(game);
            ExpectDrawSettled(before, after, result);
            coverage.Refused += result.Played ? 0 : 1;
            coverage.Milestones += result.MilestoneReached ? 1 : 0;
            coverage.Closings += result.CasinoClosed ? 1 : 0;
            coverage.MultiHits += result.Hits >= 2 ? 1 : 0;
        }
        // Checked after every kind of action, on top of the checks particular to it; an empty text
        // means that no rule is broken.
        const std::string broken = BrokenGameRules(game);
        EXPECT_TRUE(broken.empty()) << broken;

        // The EXPECT checks above do not stop the game, so it is ended here. Later steps would
        // start from a state already wrong, and the seed and step reported are what is needed to
        // find the place again.
        if (testing::Test::HasFailure()) {
            ADD_FAILURE() << "first failure in the game with seed " << seed << " at step " << step
                          << (restart ? " (new game)" : "") << " (action roll " << action << ")";
            return;
        }
    }
}

TEST(GamePropertyTest, EveryStepOfLongRandomGamesKeepsTheRules)
{
    TCoverage coverage;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        PlayRandomGame(seed, 5000, coverage);
        // The return in PlayRandomGame leaves only that game, so the remaining seeds have to be
        // skipped here.
        if (HasFailure())
            return;
    }
    // Over the 200 games of up to 5000 steps each outcome must have come up at least once;
    // otherwise the branches of ExpectDrawSettled that deal with it would have passed without
    // being run.
    EXPECT_GT(coverage.Refused, 0);
    EXPECT_GT(coverage.Milestones, 0);
    EXPECT_GT(coverage.Closings, 0);
    EXPECT_GT(coverage.MultiHits, 0);
    RecordProperty("refused", coverage.Refused);
    RecordProperty("milestones", coverage.Milestones);
    RecordProperty("closings", coverage.Closings);
    RecordProperty("multiHits", coverage.MultiHits);
}

}  // namespace
