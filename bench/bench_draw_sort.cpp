// Sorting the draw list newest first: the list after an update (already in order), after rows
// were appended at the bottom, and in reverse order.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "common/DrawSort.h"

namespace {

karovi::DrawRows NewestFirst(int count)
{
    karovi::DrawRows rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i)
        rows.push_back({std::to_string(180412000 + count - i), "35728"});
    return rows;
}

void BM_SortInOrder(benchmark::State& state)
{
    const karovi::DrawRows source = NewestFirst(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        karovi::DrawRows rows = source;
        benchmark::DoNotOptimize(karovi::SortDrawRows(rows));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SortTenAppended(benchmark::State& state)
{
    karovi::DrawRows source = NewestFirst(static_cast<int>(state.range(0)));
    // Ten newer draws appended below the older ones, as the appending sources leave them.
    for (int i = 0; i < 10; ++i)
        source.push_back({std::to_string(190000000 + i), "12345"});
    for (auto _ : state) {
        karovi::DrawRows rows = source;
        benchmark::DoNotOptimize(karovi::SortDrawRows(rows));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SortReversed(benchmark::State& state)
{
    karovi::DrawRows source = NewestFirst(static_cast<int>(state.range(0)));
    std::reverse(source.begin(), source.end());
    for (auto _ : state) {
        karovi::DrawRows rows = source;
        benchmark::DoNotOptimize(karovi::SortDrawRows(rows));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_SortInOrder)->Arg(120)->Arg(1000)->Arg(10000);
BENCHMARK(BM_SortTenAppended)->Arg(120)->Arg(1000)->Arg(10000);
BENCHMARK(BM_SortReversed)->Arg(1000)->Arg(10000);
BENCHMARK_MAIN();
