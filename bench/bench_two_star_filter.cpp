// The two-star filter run from the click's settings to the result text: with nothing set, and
// with every rule of the window active (a 大底 of all 100 pairs, both digit filters, one box in
// every check-box group, the junk lists and rows and a killed digit in each position).
#include <benchmark/benchmark.h>

#include "tools2/TwoStarFilter.h"

namespace {

using namespace karovi;

TwoStarSettings EveryRule()
{
    TwoStarSettings settings;
    settings.useBase = true;
    for (int pair = 0; pair < 100; ++pair)
        settings.baseList += std::string{char('0' + pair / 10), char('0' + pair % 10), ' '};
    settings.kill = {"9", {true, false, false}};
    settings.banker = {"0123", {false, true, true}};
    for (const TwoStarRuleGroup& group : TwoStarRuleGroups())
        settings.tick(group.id, 0);
    settings.junkSingles = "12 34 ";
    settings.junkRows = {JunkRow{"1", "8"}, JunkRow{"2", "7"}, JunkRow{"3", "6"}};
    settings.digitKills.toggle(PairPosition::Tens, 4);
    settings.digitKills.toggle(PairPosition::Units, 4);
    return settings;
}

void BM_TwoStarNothingSet(benchmark::State& state)
{
    const TwoStarSettings settings;
    for (auto _ : state)
        benchmark::DoNotOptimize(RunTwoStarFilter(settings));
}
BENCHMARK(BM_TwoStarNothingSet);

void BM_TwoStarEveryRule(benchmark::State& state)
{
    const TwoStarSettings settings = EveryRule();
    std::size_t left = 0;
    for (auto _ : state) {
        const TwoStarResult result = RunTwoStarFilter(settings);
        left = result.count;
        benchmark::DoNotOptimize(result);
    }
    state.counters["pairs_left"] = static_cast<double>(left);
}
BENCHMARK(BM_TwoStarEveryRule);

}  // namespace

BENCHMARK_MAIN();
