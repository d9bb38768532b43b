// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Exception.h"
#include "ScriptedGenerator.h"

#include <cstdint>
#include <stdexcept>

// The scripted generator with sentinels that make the draw fail the way a
// toolkit error, the standard library or foreign code would, which is how
// the window tests reach the error box.
class TRaisingScriptedGenerator final : public TScriptedGenerator {
public:
    static constexpr std::int32_t RaiseAbort = -1;     // the silent EAbort
    static constexpr std::int32_t RaiseError = -2;     // an Exception the error box shows
    static constexpr std::int32_t RaiseStdError = -3;  // a standard library error
    static constexpr std::int32_t RaiseForeign = -4;   // a plain int: no class at all

protected:
    std::int32_t Hand(std::int32_t scripted) override
    {
        if (scripted == RaiseAbort)
            throw EAbort();
        if (scripted == RaiseError)
            throw Exception(QStringLiteral("Chyba při losování"));
        if (scripted == RaiseStdError)
            throw std::out_of_range("Losování mimo rozsah");
        if (scripted == RaiseForeign)
            throw RaiseForeign;
        return scripted;
    }
};
