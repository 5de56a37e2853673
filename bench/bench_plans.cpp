// Full plan refreshes over a 1,000-draw history on one core: the sixteen single-position and
// five-star plays, then all 45 plays. Each runs twice: from the sixteenth row (where a new
// draw puts the start period) and from the oldest row (an empty start period walks the whole
// history).
#include <benchmark/benchmark.h>

#include <string>

#include "common/PlayTable.h"
#include "engine/PlanRefresh.h"
#include "RandomHistory.h"

namespace karovi {
namespace {

// Formulas of the kinds the library holds: sums and products of digits and constants, powers,
// quotients, parentheses and trigonometric functions.
const char* const kFormulas[] = {
    "A+B*L",       "(C+D)*M-E",     "A*B+C*D+E",   "sin(A+B)*N",      "(A+E)^2+M",  "B*C/(D+1)+L",
    "cos(C)*1000", "A*L+B*M+C*N",   "(D-E)*(A+3)", "E^3+D^2+C",       "tg(B+1)*N",  "(A+B+C+D+E)*L",
    "M/(E+1)",     "ctg(D+2)*99",   "A*F+G*H",     "(I+J)*N-L",       "C*M+D",      "A^B+E",
};

PlansSnapshot makeSnapshot(bool allPlays, bool fromSixteenthRow)
{
    PlansSnapshot snapshot;
    snapshot.rows = bench::RandomHistory(1000);
    snapshot.startPeriod = fromSixteenthRow ? snapshot.rows[15].period : std::string();
    snapshot.mirror.leftBracket = "【";
    snapshot.mirror.rightBracket = "】";
    int f = 0;
    for (const Play& play : PlayTable()) {
        PlayPlanSettings& settings = snapshot.plays[static_cast<std::size_t>(play.number - 1)];
        settings.periods = 3;
        settings.codes = play.defaultCodeIndex + 1;
        settings.favourite = true;
        const bool singleOrFive = play.number <= 15 || play.number == 45;
        if (allPlays || singleOrFive)
            settings.formula = kFormulas[f++ % std::size(kFormulas)];
    }
    return snapshot;
}

void refresh(benchmark::State& state, bool allPlays, bool fromSixteenthRow)
{
    const PlansSnapshot snapshot = makeSnapshot(allPlays, fromSixteenthRow);
    // The program keeps the texts of the last refresh in its boxes while the next one runs.
    PlansOutcome shown;
    for (auto _ : state) {
        PlansOutcome outcome = RefreshPlans(snapshot);
        benchmark::DoNotOptimize(outcome);
        shown = std::move(outcome);
    }
    std::size_t boxBytes = 0;
    for (const auto& box : shown.boxes)
        boxBytes += box ? box->size() : 0;
    state.counters["box_bytes"] = static_cast<double>(boxBytes);
}

void BM_SixteenPlays_FromSixteenthRow(benchmark::State& state) { refresh(state, false, true); }
void BM_SixteenPlays_WholeHistory(benchmark::State& state) { refresh(state, false, false); }
void BM_AllPlays_FromSixteenthRow(benchmark::State& state) { refresh(state, true, true); }
void BM_AllPlays_WholeHistory(benchmark::State& state) { refresh(state, true, false); }

BENCHMARK(BM_SixteenPlays_FromSixteenthRow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SixteenPlays_WholeHistory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllPlays_FromSixteenthRow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllPlays_WholeHistory)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace karovi

BENCHMARK_MAIN();
