// Formula search speed: 10,000 library formulas rated for one play over a 1,000-draw history,
// on one core and on all cores, and one play of each kind on all cores. The figure to compare
// is items_per_second (formulas per second).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <thread>

#include "FormulaGenerator.h"
#include "common/PlayTable.h"
#include "search/FormulaSearch.h"

namespace {

using namespace karovi;

constexpr int kDraws = 1000;
constexpr int kFormulas = 10000;

DrawRows History()
{
    DrawRows rows;
    std::uint32_t seed = 20180412;
    for (int i = kDraws; i >= 1; --i) {
        std::string digits;
        for (int k = 0; k < 5; ++k) {
            seed = seed * 1664525u + 1013904223u;
            digits += static_cast<char>('0' + (seed >> 24) % 10);
        }
        rows.push_back({std::to_string(180000000 + i), digits});
    }
    return rows;
}

const std::vector<std::string>& Library()
{
    static const std::vector<std::string> library = data::GenerateFormulaLibrary(kFormulas);
    return library;
}

SearchSnapshot Snapshot(int playNumber)
{
    const Play& play = PlayByNumber(playNumber);
    SearchSnapshot snapshot;
    snapshot.play = &play;
    snapshot.draws = History();
    snapshot.formulaCountText = std::to_string(kFormulas);
    snapshot.periodsText = "3";
    snapshot.codesText = std::to_string(play.defaultCodeIndex + 1);
    snapshot.rateText = "95";  // selected in every panel at start
    snapshot.formulas = Library();
    return snapshot;
}

void BM_Search(benchmark::State& state)
{
    const SearchSnapshot snapshot = Snapshot(static_cast<int>(state.range(0)));
    const int threads = static_cast<int>(state.range(1));
    std::size_t accepted = 0;
    for (auto _ : state) {
        SearchControl control;
        const SearchOutcome outcome = RunFormulaSearch(snapshot, control, threads);
        accepted = outcome.results.size();
        benchmark::DoNotOptimize(outcome.rated);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(snapshot.formulas.size()));
    state.SetLabel(std::string(snapshot.play->name) + ", " + std::to_string(accepted) + " accepted");
    state.counters["threads"] = threads;
}

const int kAllCores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

// 个位定位 on one core and on all cores.
BENCHMARK(BM_Search)->Args({1, 1})->Args({1, kAllCores})->Unit(benchmark::kMillisecond)->UseRealTime();

// One play of each kind on all cores: 大小, 单双, 五星定位, 定位 (two and three positions), 胆码,
// 杀码, 跨度, 合尾, and the two-position label pairs.
BENCHMARK(BM_Search)
    ->Args({2, kAllCores})
    ->Args({3, kAllCores})
    ->Args({45, kAllCores})
    ->Args({16, kAllCores})
    ->Args({40, kAllCores})
    ->Args({31, kAllCores})
    ->Args({18, kAllCores})
    ->Args({33, kAllCores})
    ->Args({44, kAllCores})
    ->Args({22, kAllCores})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
