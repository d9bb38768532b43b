// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScriptedGenerator.h"

#include <stdexcept>
#include <string>
#include <utility>

// Keeps the script in a vector with a read position; appending never moves that position, so a
// script can be extended between draws.
TScriptedGenerator::TScriptedGenerator(std::vector<std::int32_t> raw) : FRaw(std::move(raw)) { }

void TScriptedGenerator::Append(std::initializer_list<std::int32_t> raw)
{
    FRaw.insert(FRaw.end(), raw);
}

void TScriptedGenerator::Append(const std::vector<std::int32_t>& raw)
{
    FRaw.insert(FRaw.end(), raw.begin(), raw.end());
}

void TScriptedGenerator::AppendNumbers(const std::vector<std::int32_t>& numbers)
{
    for (const std::int32_t number : numbers)
        FRaw.push_back(RawFor(number));
}

std::int32_t TScriptedGenerator::Next31()
{
    // Counted before the check, so a call that finds the script empty counts too.
    ++FCalls;
    if (FNext == FRaw.size())
        RunDry();
    // The position advances before Hand runs: a value that makes a subclass throw is used up.
    return Hand(FRaw[FNext++]);
}

void TScriptedGenerator::RunDry() const
{
    throw std::logic_error("scripted generator exhausted after " + std::to_string(FRaw.size())
                           + " values");
}
