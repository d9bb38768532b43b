// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RandomGenerator.h"

#include <ctime>

void TMinStdGenerator::Seed(std::uint32_t seed)
{
    // 0 is the one state the generator can never leave; map it (and values
    // equal to the modulus) onto 1 as std::linear_congruential_engine does.
    FState = seed % Modulus;
    if (FState == 0)
        FState = 1;
}

void TMinStdGenerator::Randomize()
{
    Seed(static_cast<std::uint32_t>(std::time(nullptr)));
}

std::int32_t TMinStdGenerator::Next31()
{
    FState = static_cast<std::uint32_t>((std::uint64_t{FState} * Multiplier) % Modulus);
    return static_cast<std::int32_t>(FState);
}
