// Every draw update fetches up to nine result pages and cuts them: the page is decoded to
// UTF-8 (GBK for most sources), then a pattern with lazy groups runs over the whole page.
// This measures both steps on a page of the size the sources serve (100-400 KB, 50 rows
// among table markup), and the text-marker cut used for the script-based source.
#include <benchmark/benchmark.h>

#include <string>

#include "common/TextHelpers.h"
#include "platform/text/Codepage.h"
#include "platform/text/RegexMatcher.h"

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

}  // namespace
}  // namespace karovi

BENCHMARK_MAIN();
