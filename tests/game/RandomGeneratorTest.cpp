// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RandomGenerator.h"
#include "CaseName.h"
#include "ScriptedGenerator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <limits>
#include <ostream>
#include <random>
#include <string>

namespace {

// Random(n) with this bound hands the raw minstd value through unchanged,
// since minstd never produces 2^31 - 1 itself.
constexpr std::int32_t RawBound = std::numeric_limits<std::int32_t>::max();

// One raw value and the result of reducing it: Expected is Raw modulo Bound, for example
// 2147483646 = 40 * 53687091 + 6 gives 6.
struct TReductionCase {
    const char* Name;
    std::int32_t Raw;
    std::int32_t Bound;
    std::int32_t Expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its messages
// instead of the bytes of the struct.
void PrintTo(const TReductionCase& c, std::ostream* os)
{
    *os << c.Name;
}

// clang-format off
const TReductionCase ReductionCases[] = {
    // name                          raw         bound     Random(bound)
    {"ZeroGivesZero",                0,          40,       0},
    {"ThirtyNineGivesTheTop",        39,         40,       39},
    {"FortyWrapsToZero",             40,         40,       0},
    {"SeventyNineGivesTheTop",       79,         40,       39},
    {"LargestValueBelowTheModulus",  2147483646, 40,       6},
    {"Largest31BitValue",            2147483647, 40,       7},
    {"BoundOneAlwaysGivesZero",      12345,      1,        0},
    {"BoundAboveTheValueKeepsIt",    2147483646, RawBound, 2147483646},
};
// clang-format on

class RandomReductionTest : public testing::TestWithParam<TReductionCase> { };

TEST_P(RandomReductionTest, ReducesTheRawValueModuloTheBound)
{
    const TReductionCase& c = GetParam();
    // The inner braces make a script of one element holding Raw, not a vector of Raw elements. A
    // second request would therefore exhaust the script and fail the test.
    TScriptedGenerator generator({c.Raw});
    EXPECT_EQ(generator.Random(c.Bound), c.Expected);
    EXPECT_EQ(generator.Calls(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Modulo, RandomReductionTest, testing::ValuesIn(ReductionCases),
                         TCaseName());

TEST(RandomTest, BoundZeroGivesZeroWithoutConsultingTheSource)
{
    // The script is empty, so any request to the source would throw as well as raise the call
    // count.
    TScriptedGenerator generator;
    EXPECT_EQ(generator.Random(0), 0);
    EXPECT_EQ(generator.Calls(), 0u);
}

class MinStdSeedTest : public testing::TestWithParam<std::uint32_t> { };

// Runs the generator side by side with the standard library's engine from the same seed. ASSERT
// ends the run at the first difference, since the outputs after it would tell nothing new.
TEST_P(MinStdSeedTest, FollowsTheStandardMinStdSequence)
{
    const std::uint32_t seed = GetParam();
    TMinStdGenerator generator(seed);
    std::minstd_rand reference(seed);
    for (int i = 0; i < 10000; ++i) {
        const std::int32_t value = generator.Random(RawBound);
        // Both sides are widened to one unsigned type, because the engine's result type is
        // unsigned and its width depends on the platform.
        ASSERT_EQ(static_cast<std::uint64_t>(value), static_cast<std::uint64_t>(reference()))
            << "output " << i;
        ASSERT_GE(value, 1) << "output " << i;  // non-negative, and never the stuck state 0
    }
}

// 0 and the modulus itself would leave a plain Lehmer generator stuck at 0;
// values above 2^31 must wrap like the reference does.
INSTANTIATE_TEST_SUITE_P(Seeds, MinStdSeedTest,
                         testing::Values(1u, 42u, 0u, 2147483647u, 2147483648u, 4294967295u,
                                         1700000000u));

TEST(MinStdTest, TenThousandthOutputFromSeedOneIsTheKnownValue)
{
    // The check value the C++ standard gives for minstd_rand.
    TMinStdGenerator generator;
    // No seed is passed above, so the check also requires a default-constructed generator to start
    // from seed 1.
    std::int32_t value = 0;
    for (int i = 0; i < 10000; ++i)
        value = generator.Random(RawBound);
    EXPECT_EQ(value, 399268537);
}

TEST(MinStdTest, SeedZeroStartsLikeSeedOne)
{
    TMinStdGenerator generator(0);
    EXPECT_EQ(generator.Random(RawBound), 48271);
    // Each output is the previous one times 48271 modulo 2^31 - 1: 48271 * 48271 = 2330089441,
    // less 2147483647, is 182605794.
    EXPECT_EQ(generator.Random(RawBound), 182605794);
}

TEST(MinStdTest, ReseedingRestartsTheSequence)
{
    TMinStdGenerator generator(42);
    const std::int32_t first = generator.Random(RawBound);
    generator.Random(RawBound);
    // Two outputs have been taken by now, so without a full reset of the state the next one would
    // be the third of the sequence, not the first.
    generator.Seed(42);
    EXPECT_EQ(generator.Random(RawBound), first);
}

TEST(MinStdTest, RandomizeSeedsFromTheClockInWholeSeconds)
{
    // The clock may tick between the reads; the seed is one of the two.
    const auto before = static_cast<std::uint32_t>(std::time(nullptr));
    TMinStdGenerator generator;
    // Has to run between the two clock readings, or its seed need not be either of them.
    generator.Randomize();
    const auto after = static_cast<std::uint32_t>(std::time(nullptr));

    // The seed cannot be read back, so it is recognised by the first output it leads to, compared
    // with that of a generator started from each reading.
    const std::int32_t value = generator.Random(RawBound);
    TMinStdGenerator fromBefore(before);
    TMinStdGenerator fromAfter(after);
    const std::int32_t expectedBefore = fromBefore.Random(RawBound);
    const std::int32_t expectedAfter = fromAfter.Random(RawBound);
    EXPECT_TRUE(value == expectedBefore || value == expectedAfter)
        << "first output " << value << ", expected " << expectedBefore << " (seed " << before
        << ") or " << expectedAfter << " (seed " << after << ")";
}

}  // namespace
