// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "GameConstants.h"
#include "RandomGenerator.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

// The raw value that Random(NumberCount) + 1 turns into the given number.
inline constexpr std::int32_t RawFor(std::int32_t number)
{
    return number - 1;
}

// Hands out the raw values it was given, in order, and counts how often it
// was asked. Running dry is a fault of the script: it throws, so a draw
// that keeps rejecting repeats cannot spin forever.
class TScriptedGenerator : public TRandomGenerator {
public:
    TScriptedGenerator() = default;
    explicit TScriptedGenerator(std::vector<std::int32_t> raw);

    void Append(std::initializer_list<std::int32_t> raw);
    void Append(const std::vector<std::int32_t>& raw);
    // The raw values that draw these numbers, in this order.
    void AppendNumbers(const std::vector<std::int32_t>& numbers);

    std::size_t Calls() const { return FCalls; }
    std::size_t Remaining() const { return FRaw.size() - FNext; }

protected:
    std::int32_t Next31() override;
    // What the draw gets for a scripted value; a subclass may raise instead.
    virtual std::int32_t Hand(std::int32_t scripted) { return scripted; }
    // Throws std::logic_error; a subclass may end its program instead.
    [[noreturn]] virtual void RunDry() const;

private:
    std::vector<std::int32_t> FRaw;
    std::size_t FNext = 0;
    std::size_t FCalls = 0;
};
