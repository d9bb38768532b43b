// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RandomGenerator.h"
#include "TicketGame.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// One draw on a full ticket with the production generator type. A ticket
// with a repeat keeps the settlement busy; the bank is reset when a draw
// empties it or closes the casino, so every timed Draw is a played one and
// the bank never drifts towards overflow.
void BM_Draw(benchmark::State& state)
{
    TTicketGame game(std::make_unique<TMinStdGenerator>(12345u));
    for (const std::int32_t number : {7, 13, 13, 40})
        game.PickNumber(number);

    std::int64_t played = 0;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop idiom
        TDrawResult result = game.Draw();
        benchmark::DoNotOptimize(result);
        played += result.Played ? 1 : 0;
        if (result.Money == 0 || result.CasinoClosed)
            game.NewGame();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["played"]
        = benchmark::Counter(static_cast<double>(played) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Draw)->Repetitions(15)->DisplayAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
