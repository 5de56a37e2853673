#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "draws/DrawSources.h"
#include "draws/ScrapedDraws.h"

namespace karovi {

// A calendar day of the local clock.
struct CivilDate {
    int year = 1970;
    int month = 1;
    int day = 1;

    static CivilDate today();
};

// What the cut of one page may spend. A real page is cut in about 0.1 ms (bench_page_cut),
// and no match attempt on one takes more than 400 steps or nests deeper than 16; a page made
// to send the patterns backtracking would otherwise hold an update for minutes. A place of
// the page that needs more than the limits gives no line; a cut that runs out of time keeps
// the lines read so far and says so (kPageCutTooLongText).
inline constexpr std::chrono::milliseconds kPageCutTime{1000};
inline constexpr std::uint32_t kPageMatchLimit = 1'000'000;
inline constexpr std::uint32_t kPageDepthLimit = 10'000;

// The status of a cut that ran out of time: a code of the program's own, after those of
// the HTTP client (700-714).
inline constexpr std::string_view kPageCutTooLongText = "715 解析页面超时!";

struct PageCutBudget {
    std::chrono::milliseconds time = kPageCutTime;  // from the start of the cut
    // Set by another thread (the update dropped, the program ending): the cut then ends at
    // once and gives nothing.
    const std::atomic<bool>* cancel = nullptr;
};

// The page cutting of the nine result pages. Each parse takes the page as the program holds
// it (UTF-8, converted by the HTTP client) and the day it is read on; it keeps nothing and
// reports nothing but the status of a cut that ran out of time: what it cannot read is
// missing from its result. Lines stand in the order of the page, a line repeating an earlier
// one is left out (except on the 云南 page). The 云南 page is cut by text markers in one pass,
// which needs no budget.
ScrapedDraws ParseChongqing1(std::string_view page, const CivilDate& today, const PageCutBudget& budget = {});
ScrapedDraws ParseChongqing2(std::string_view page, const PageCutBudget& budget = {});
ScrapedDraws ParseChongqing3(std::string_view page, const PageCutBudget& budget = {});
ScrapedDraws ParseXinjiang(std::string_view page, const PageCutBudget& budget = {});
ScrapedDraws ParseHanoi(std::string_view page, const PageCutBudget& budget = {});
ScrapedDraws ParseYunnan(std::string_view page);
ScrapedDraws ParseJilin(std::string_view page, const PageCutBudget& budget = {});
ScrapedDraws ParseInnerMongolia(std::string_view page, const PageCutBudget& budget = {});
ScrapedDraws ParseTianjin(std::string_view page, const PageCutBudget& budget = {});

// The parse of the given source.
ScrapedDraws ParseSourcePage(DrawSource source, std::string_view page, const CivilDate& today,
                             const PageCutBudget& budget = {});

// The period ScrapeChongqing1 makes of its first group: the last nine characters of the year
// followed by the group. A seven-character mmddNNN later in the year than today belongs to
// the year before (late-December rows read in early January).
std::string Chongqing1Period(std::string_view group, const CivilDate& today);

// The patterns and markers the pages are cut with, exactly as the pages lay out their rows
// (white space and line ends included). Exposed for tests.
namespace page_patterns {
const std::string& Chongqing1();     // 7 lines, 6 groups
const std::string& Chongqing2();     // 1 line, 7 groups
const std::string& Chongqing3();     // 2 lines, 2 groups
const std::string& Xinjiang();       // 3 lines, 7 groups
const std::string& Hanoi();          // 1 line, 6 groups
const std::string& Jilin();          // 6 lines, 6 groups
const std::string& DigitsAndComma(); // 内蒙 and 天津: 2 lines, 2 groups
const std::string& XinjiangStart();
const std::string& XinjiangEnd();
inline constexpr std::string_view kYunnanScriptStart = "window.onload=function()";
inline constexpr std::string_view kYunnanScriptEnd = "tmpDom=document.createDocumentFragment()";
inline constexpr std::string_view kYunnanItemStart = "table_add_one_tr(\"";
inline constexpr std::string_view kYunnanItemEnd = "\");";
inline constexpr std::string_view kYunnanFieldSeparator = "\", \"0";
inline constexpr std::string_view kYunnanNumberSeparator = "|0";
}  // namespace page_patterns

}  // namespace karovi
