// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// Source of the draws. Random(n) is the only thing the game asks of it; the
// raw 31-bit stream behind it is what a test replaces to script a draw.
class TRandomGenerator {
public:
    virtual ~TRandomGenerator() = default;

    // 0 for n <= 0, otherwise the next raw value reduced modulo n (0..n-1).
    std::int32_t Random(std::int32_t n)
    {
        if (n <= 0)
            return 0;
        return Next31() % n;
    }

protected:
    // The next non-negative 31-bit value.
    virtual std::int32_t Next31() = 0;
};

// Park and Miller's "minimal standard" generator with the 1993 multiplier
// 48271 (the same as std::minstd_rand): x' = 48271 * x mod (2^31 - 1).
// Its outputs are 1..2^31-2, so always non-negative 31-bit values.
class TMinStdGenerator final : public TRandomGenerator {
public:
    explicit TMinStdGenerator(std::uint32_t seed = 1) { Seed(seed); }

    void Seed(std::uint32_t seed);

    // Seeds from the calendar clock in whole seconds: two games started in
    // the same second draw the same numbers.
    void Randomize();

protected:
    std::int32_t Next31() override;

private:
    static constexpr std::uint32_t Modulus = 2147483647u;  // 2^31 - 1
    static constexpr std::uint32_t Multiplier = 48271u;
    std::uint32_t FState = 1;
};
