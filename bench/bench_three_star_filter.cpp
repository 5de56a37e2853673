// The three-star filter: a whole run over the 1,000 numbers with every stage choosing
// something, the same run with nothing chosen, and reading a pasted list of 1,000 numbers.
#include <benchmark/benchmark.h>

#include <string>

#include "common/NumberList.h"
#include "tools3/FilterChain.h"

namespace {

using namespace karovi;

// One or two choices in every stage, light enough that each stage still sees hundreds of numbers.
ThreeStarSettings EveryStageChoosing()
{
    ThreeStarSettings s;
    s.bankerSetOne.digits.fill(true);
    s.atLeastTwoBankers = true;  // all 1,000, reordered by shape
    s.bankerSetTwo.digits[9] = true;
    s.bankerSetTwo.keepCounts = {true, true, true, false};
    s.positionKills[0][9] = true;
    s.pairValueKills[static_cast<int>(PairValue::DiffTotal)] = "0";
    s.pairValueKills[static_cast<int>(PairValue::WeightedSum)] = "7";
    s.sumTailKills[3] = true;
    s.spanKills[0] = true;
    s.sumKills[13] = true;
    s.mixedShapeKills.straights = true;
    s.groupPairKills[0] = true;  // "00"
    s.junkList = ReadNumberList("123 456 789", 3);
    s.junkCompound = {"12", "3", "45"};
    s.sizePatternKills[0] = true;
    s.parityPatternKills[4] = true;
    s.twoDigitComboKills = {"12,34,", "56,", "78,"};
    for (PairSumKeep& keep : s.pairSumKeeps) {
        keep.digits[5] = true;
        keep.keepCounts = {true, true, false};
    }
    s.roadPatternKills[0] = true;
    return s;
}

void BM_ThreeStarRunEveryStage(benchmark::State& state)
{
    const ThreeStarSettings settings = EveryStageChoosing();
    int remaining = 0;
    for (auto _ : state) {
        auto result = RunThreeStarFilter(settings);
        remaining = result->numbers.count();
        benchmark::DoNotOptimize(result);
    }
    state.counters["remaining"] = remaining;
}

void BM_ThreeStarRunNothingChosen(benchmark::State& state)
{
    const ThreeStarSettings settings;
    for (auto _ : state) {
        auto result = RunThreeStarFilter(settings);
        benchmark::DoNotOptimize(result);
    }
}

void BM_ReadPastedList(benchmark::State& state)
{
    const std::string text = NumberList::All(3).text();
    for (auto _ : state) {
        NumberList list = ReadNumberList(text, 3);
        benchmark::DoNotOptimize(list);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

}  // namespace

BENCHMARK(BM_ThreeStarRunEveryStage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThreeStarRunNothingChosen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadPastedList)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
