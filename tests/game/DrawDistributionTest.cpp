// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CaseName.h"
#include "RandomGenerator.h"
#include "TicketGame.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

namespace {

constexpr int DrawCount = 200000;
constexpr std::uint32_t Seed = 20240611u;
// Chi-square with 39 degrees of freedom exceeds this once in a thousand
// fair runs; the fixed seed keeps the outcome the same on every run.
constexpr double ChiSquareLimit = 72.05;

using TCounts = std::array<std::int64_t, NumberCount + 1>;  // index 0 unused

TCounts CountDrawnNumbers(std::unique_ptr<TRandomGenerator> generator)
{
    TTicketGame game(std::move(generator));
    TCounts counts{};
    for (int played = 0; played < DrawCount;) {
        const TDrawResult result = game.Draw();
        if (!result.Played) {
            game.NewGame();  // the empty ticket loses the bank every five draws
            continue;
        }
        for (const std::int32_t number : result.Drawn)
            ++counts[static_cast<std::size_t>(number)];
        ++played;
    }
    return counts;
}

testing::AssertionResult DrawnUniformly(const TCounts& counts)
{
    const double expected = double{DrawCount} * DrawSize / NumberCount;
    double chiSquare = 0.0;
    std::int32_t worst = 1;
    for (std::int32_t number = 1; number <= NumberCount; ++number) {
        const double deviation
            = static_cast<double>(counts[static_cast<std::size_t>(number)]) - expected;
        chiSquare += deviation * deviation / expected;
        const double worstDeviation
            = static_cast<double>(counts[static_cast<std::size_t>(worst)]) - expected;
        if (deviation * deviation > worstDeviation * worstDeviation)
            worst = number;
    }
    auto result
        = chiSquare < ChiSquareLimit ? testing::AssertionSuccess() : testing::AssertionFailure();
    return result << "chi-square " << chiSquare << " (limit " << ChiSquareLimit << "); number "
                  << worst << " drawn " << counts[static_cast<std::size_t>(worst)]
                  << " times, expected " << expected;
}

TEST(DrawDistributionTest, EveryNumberIsDrawnEquallyOften)
{
    EXPECT_TRUE(DrawnUniformly(CountDrawnNumbers(std::make_unique<TMinStdGenerator>(Seed))));
}

// The production generator with a fault put between it and the game, to show
// that the uniformity check above would notice it.
class TFaultyGenerator final : public TRandomGenerator {
public:
    using TFault = std::int32_t (*)(std::int32_t raw);
    explicit TFaultyGenerator(TFault fault) : FInner(Seed), FFault(fault) { }

protected:
    std::int32_t Next31() override
    {
        return FFault(FInner.Random(std::numeric_limits<std::int32_t>::max()));
    }

private:
    TMinStdGenerator FInner;
    TFault FFault;
};

struct TFaultCase {
    const char* Name;
    TFaultyGenerator::TFault Fault;
};

void PrintTo(const TFaultCase& c, std::ostream* os)
{
    *os << c.Name;
}

// clang-format off
const TFaultCase FaultCases[] = {
    // name                          fault put on each raw value
    // An off-by-one bound: Random(39) in place of Random(40).
    {"NeverDrawsForty",              [](std::int32_t raw) { return raw % 39; }},
    // A six-bit source folded onto 40 numbers: 1..24 come twice as often.
    {"SmallSourceFavoursLowNumbers", [](std::int32_t raw) { return raw % 64; }},
    // Forty turned into one in a tenth of its draws: 10% short on one number.
    {"OneNumberTenPercentShort",     [](std::int32_t raw) { return raw % 40 == 39 && (raw / 40) % 10 == 0 ? raw - 39 : raw; }},
};
// clang-format on

class DrawDistributionFaultTest : public testing::TestWithParam<TFaultCase> { };

TEST_P(DrawDistributionFaultTest, UniformityCheckCatchesTheFault)
{
    EXPECT_FALSE(
        DrawnUniformly(CountDrawnNumbers(std::make_unique<TFaultyGenerator>(GetParam().Fault))));
}

INSTANTIATE_TEST_SUITE_P(BiasedGenerators, DrawDistributionFaultTest, testing::ValuesIn(FaultCases),
                         TCaseName());

}  // namespace
