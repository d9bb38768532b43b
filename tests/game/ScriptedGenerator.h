#pragma once

#include "RandomGenerator.h"
#include "TicketGame.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// Hands out the raw values it was given, in order, and counts how often it
// was asked. Running dry is a test fault: it fails the test and throws, so
// a draw that keeps rejecting repeats cannot spin forever.
class TScriptedGenerator final : public TRandomGenerator {
public:
    TScriptedGenerator() = default;
    explicit TScriptedGenerator(std::vector<std::int32_t> raw) : FRaw(std::move(raw)) { }

    void Append(std::initializer_list<std::int32_t> raw) { FRaw.insert(FRaw.end(), raw); }
    void Append(const std::vector<std::int32_t>& raw)
    {
        FRaw.insert(FRaw.end(), raw.begin(), raw.end());
    }

    std::size_t Calls() const { return FCalls; }
    std::size_t Remaining() const { return FRaw.size() - FNext; }

protected:
    std::int32_t Next31() override
    {
        ++FCalls;
        if (FNext == FRaw.size()) {
            const std::string message
                = "scripted generator exhausted after " + std::to_string(FRaw.size()) + " values";
            ADD_FAILURE() << message;
            throw std::logic_error(message);
        }
        return FRaw[FNext++];
    }

private:
    std::vector<std::int32_t> FRaw;
    std::size_t FNext = 0;
    std::size_t FCalls = 0;
};

// The raw value that Random(NumberCount) + 1 turns into the given number.
inline std::int32_t RawFor(std::int32_t number)
{
    return number - 1;
}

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
            FScript->Append({RawFor(1), RawFor(2), RawFor(3), RawFor(4)});
            ASSERT_EQ(FGame.Draw().Hits, TicketSize);
        }
        while (FGame.Money() > target) {
            FScript->Append({RawFor(5), RawFor(6), RawFor(7), RawFor(8)});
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
