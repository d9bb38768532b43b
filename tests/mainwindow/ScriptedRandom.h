#pragma once

#include "Exception.h"
#include "RandomGenerator.h"

#include <deque>
#include <stdexcept>

// Hands out the raw values a test scripts. Sentinels make the draw fail the
// way a toolkit error, the standard library or foreign code would, which is
// how the tests reach the error box.
class TScriptedRandom final : public TRandomGenerator {
public:
    static constexpr std::int32_t RaiseAbort = -1;
    static constexpr std::int32_t RaiseError = -2;
    static constexpr std::int32_t RaiseStdError = -3;
    // Throws a plain int: an exception of no class at all.
    static constexpr std::int32_t RaiseForeign = -4;

    explicit TScriptedRandom(std::deque<std::int32_t>* script) : FScript(script) { }

protected:
    std::int32_t Next31() override
    {
        if (FScript->empty())
            throw Exception(QStringLiteral("Losování nemá připravená čísla"));
        const std::int32_t value = FScript->front();
        FScript->pop_front();
        if (value == RaiseAbort)
            throw EAbort();
        if (value == RaiseError)
            throw Exception(QStringLiteral("Chyba při losování"));
        if (value == RaiseStdError)
            throw std::out_of_range("Losování mimo rozsah");
        if (value == RaiseForeign)
            throw RaiseForeign;
        return value;
    }

private:
    std::deque<std::int32_t>* FScript;  // owned by the test
};
