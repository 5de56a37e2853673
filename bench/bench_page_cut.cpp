// Every draw update fetches up to nine result pages and cuts them: the page is decoded to
// UTF-8 (GBK for most sources), then a pattern with lazy groups runs over the whole page.
// This measures both steps on a page of the size the sources serve (100-400 KB, 50 rows
// among table markup), and the text-marker cut used for the script-based source.
//
// The cut of one page has a budget (PageCutBudget): each source's real page, its test fixture,
// is cut far inside it, while a page of rows made to send a pattern backtracking would take
// many seconds. The last two measure both, the second with the whole budget and with the
// match limits alone (no time limit).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "FixturePages.h"
#include "common/TextHelpers.h"
#include "draws/PageScrapers.h"
#include "platform/text/Codepage.h"
#include "platform/text/RegexMatcher.h"
#include "support/BacktrackingPage.h"

namespace karovi {
namespace {

// A result page: markup filler with `rows` draw rows in the layout the pattern expects.
std::string ResultPage(int rows, std::size_t fillerPerRow)
{
    std::string page = "<html><head><meta charset=gb2312><title>\xbf\xaa\xbd\xb1</title></head><body><table>\r\n";
    const std::string filler = [&] {
        std::string f;
        while (f.size() < fillerPerRow)
            f += "<td class=\"chart-cell\"><i>\xb4\xf3</i></td><td class=\"chart-cell\"><i>3</i></td>\r\n";
        return f;
    }();
    for (int r = 0; r < rows; ++r) {
        page += "<tr>\r\n        <td class=\"chart-bg-qh\">20" + std::to_string(1220000 + r) + "</td>\r\n";
        page += "        <td>" + std::to_string(r % 10) + ",3,5,7,9</td>  \r\n";
        page += filler;
        page += "</tr>\r\n";
    }
    return page + "</table></body></html>";
}

void DecodeGbkPage(benchmark::State& state)
{
    const std::string page = ResultPage(50, static_cast<std::size_t>(state.range(0)) * 1024 / 50);
    for (auto _ : state)
        benchmark::DoNotOptimize(GbkToUtf8(page));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(page.size()));
}
BENCHMARK(DecodeGbkPage)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

void CutRowsWithPattern(benchmark::State& state)
{
    const std::string page = GbkToUtf8(ResultPage(50, static_cast<std::size_t>(state.range(0)) * 1024 / 50));
    const std::string pattern = "        <td class=\"chart-bg-qh\">20(.*?)</td>\r\n        <td>(.*?)</td>  ";
    for (auto _ : state) {
        RegexMatcher matcher;
        matcher.Execute(pattern, page);
        if (matcher.GetMatchCount() != 50)
            state.SkipWithError("rows missed");
        benchmark::DoNotOptimize(matcher.GetSubMatchText(50, 2));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(page.size()));
}
BENCHMARK(CutRowsWithPattern)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

void CutItemsWithMarkers(benchmark::State& state)
{
    const std::string page = GbkToUtf8(ResultPage(50, static_cast<std::size_t>(state.range(0)) * 1024 / 50));
    std::vector<std::string> items;
    for (auto _ : state) {
        AllTextsBetween(page, "<td class=\"CHART-BG-QH\">", "</td>", items);
        benchmark::DoNotOptimize(items.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(page.size()));
}
BENCHMARK(CutItemsWithMarkers)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

void CutFixturePage(benchmark::State& state)
{
    const bench::SourcePage& source = bench::kSourcePages[state.range(0)];
    const std::string page = bench::FixturePage(source.fixture);
    std::size_t lines = 0;
    for (auto _ : state) {
        lines = ParseSourcePage(source.source, page, {2018, 12, 14}).lines.size();
        benchmark::DoNotOptimize(lines);
    }
    state.SetLabel(std::string(source.fixture) + ", " + std::to_string(lines) + " lines");
}
BENCHMARK(CutFixturePage)->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);

// The 重庆2 page of 4 MiB of rows each sending the pattern backtracking close to PCRE2's own
// match limit, behind one real row.
void CutBacktrackingPage(benchmark::State& state)
{
    const std::string page = test::BacktrackingPage(20, test::kChongqing2Row22);
    const bool timeLimit = state.range(0) != 0;
    ScrapedDraws draws;
    for (auto _ : state)
        draws = ParseChongqing2(page, {.time = timeLimit ? kPageCutTime : std::chrono::hours(1)});
    state.SetLabel(std::string(timeLimit ? "whole budget" : "match limits only") + ", " +
                   std::to_string(draws.lines.size()) + " lines, status \"" + draws.status + "\"");
}
BENCHMARK(CutBacktrackingPage)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace karovi

BENCHMARK_MAIN();
