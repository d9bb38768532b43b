#pragma once

#include "Exception.h"
#include "ScriptedGenerator.h"

#include <cstdint>

// The scripted generator with two sentinels that make the draw fail the way
// a toolkit error would, which is how the window tests reach the error box.
class TRaisingScriptedGenerator final : public TScriptedGenerator {
public:
    static constexpr std::int32_t RaiseAbort = -1;  // the silent EAbort
    static constexpr std::int32_t RaiseError = -2;  // an Exception the error box shows

protected:
    std::int32_t Hand(std::int32_t scripted) override
    {
        if (scripted == RaiseAbort)
            throw EAbort();
        if (scripted == RaiseError)
            throw Exception(QStringLiteral("Chyba při losování"));
        return scripted;
    }
};
