// One draw update cuts the chosen lottery's pages and merges their lines into the draw list on
// the UI thread. This measures the cut of every source's page (the test fixture's rows inside
// 200 KB of surrounding markup, as the sites serve them) and the merge plus sort of one page of
// 100 lines, one of them new, into lists of growing length: the part the UI thread waits for.
#include <benchmark/benchmark.h>

#include <string>

#include "FixturePages.h"
#include "draws/DrawMerge.h"
#include "draws/PageScrapers.h"

namespace karovi {
namespace {

using bench::kSourcePages;

// The fixture page as the program holds it, with 200 KB of markup after <body>.
std::string LargePage(const char* fixture)
{
    std::string page = bench::FixturePage(fixture);
    std::string filler;
    while (filler.size() < 200 * 1024)
        filler += "\t\t\t\t\t\t<div class=\"nav\"><a href=\"/kaijiang/\">开奖</a><span class='x'>走势</span></div>\r\n";
    const std::size_t body = page.find("<body>");
    page.insert(body == std::string::npos ? 0 : body + 6, "\r\n" + filler);
    return page;
}

void CutSourcePage(benchmark::State& state)
{
    const bench::SourcePage& source = kSourcePages[state.range(0)];
    const std::string page = LargePage(source.fixture);
    const CivilDate today{2018, 12, 14};
    std::size_t lines = 0;
    for (auto _ : state) {
        const ScrapedDraws draws = ParseSourcePage(source.source, page, today);
        lines = draws.lines.size();
        benchmark::DoNotOptimize(lines);
    }
    state.SetLabel(std::string(source.fixture) + ", " + std::to_string(lines) + " lines");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(page.size()));
}
BENCHMARK(CutSourcePage)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

std::string Period(int n)
{
    std::string digits = std::to_string(n);
    return "18" + std::string(7 - digits.size(), '0') + digits;
}

void MergeOnePageIntoList(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    DrawRows list;
    for (int n = rows; n >= 1; --n)
        list.push_back({Period(n), "12345"});
    ScrapedDraws page;
    for (int n = rows - 98; n <= rows + 1; ++n)
        page.lines.push_back({Period(n), "54321"});
    for (auto _ : state) {
        // 天津 appends below the list and sorts; 重庆 inserts at the top.
        benchmark::DoNotOptimize(MergeLotteryDraws(list, static_cast<int>(state.range(1)), {page, {}, {}}));
    }
}
BENCHMARK(MergeOnePageIntoList)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 6}})
    ->ArgNames({"rows", "lottery"})
    ->Unit(benchmark::kMillisecond);

// A page of the largest size a request takes (4 MiB) holds about 52,000 rows; every one of them
// new, merged into a list of 1,000 rows.
void MergeAPageOfNewRowsOnly(benchmark::State& state)
{
    DrawRows list;
    for (int n = 1000; n >= 1; --n)
        list.push_back({Period(n), "12345"});
    ScrapedDraws page;
    for (int n = 1001; n <= 53000; ++n)
        page.lines.push_back({Period(n), "54321"});
    for (auto _ : state)
        benchmark::DoNotOptimize(MergeLotteryDraws(list, static_cast<int>(state.range(0)), {page, {}, {}}));
}
BENCHMARK(MergeAPageOfNewRowsOnly)->Arg(0)->Arg(6)->ArgName("lottery")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace karovi

BENCHMARK_MAIN();
