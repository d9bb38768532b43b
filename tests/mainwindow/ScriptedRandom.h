#pragma once

#include "Exception.h"
#include "RandomGenerator.h"

#include <deque>

// Hands out the raw values a test scripts. Two sentinels make the draw fail
// the way a toolkit error would, which is how the tests reach the error box.
class TScriptedRandom final : public TRandomGenerator {
public:
    static constexpr std::int32_t RaiseAbort = -1;
    static constexpr std::int32_t RaiseError = -2;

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
        return value;
    }

private:
    std::deque<std::int32_t>* FScript;  // owned by the test
};
