/*
 * Turns a fetched result page into scraped lines of period and digits, with one cutter per source
 * chosen by ParseSourcePage. Most cutters run a fixed pattern through RegexMatcher under the
 * match, depth and time limits, map each match's groups to a line, and drop repeated rows. The 云南
 * cutter cuts between text markers instead and does no regex work, so it takes no budget. A
 * cancelled search gives no lines at all; one that runs out of time still reads the matches
 * counted and sets the status.
 */
#include "draws/PageScrapers.h"

#include <ctime>
#include <set>
#include <utility>
#include <vector>

#include "common/TextHelpers.h"
#include "platform/text/RegexMatcher.h"

namespace karovi {

// The local calendar date; Chongqing1Period compares the page's month and day against it to choose
// the year.
CivilDate CivilDate::today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

namespace page_patterns {

namespace {

std::string Tabs(int n) { return std::string(n, '\t'); }
std::string Blanks(int n) { return std::string(n, ' '); }

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kCr = "\r";
constexpr std::string_view kDigitCell = "<td><i class=\"t_c_d10000\">(.*?)</i></td>";

}  // namespace

const std::string& Chongqing1()
{
    // Built once. Group 1 is the period cell and groups 2 to 6 are the five digit cells. The tab
    // and blank counts must equal the page's own indentation, or nothing matches.
    static const std::string pattern = [] {
        std::string p;
        p += Tabs(7) + Blanks(3) + "<td class=\"c_fbf5e3 bd_rt_a \">" + std::string(kCrLf);
        p += Tabs(7) + Blanks(3) + "(.*?)</td>" + std::string(kCrLf);
        p += Tabs(7) + Blanks(2) + std::string(kDigitCell) + std::string(kCrLf);
        for (int i = 0; i < 3; ++i)
            p += Tabs(4) + Blanks(15) + std::string(kDigitCell) + std::string(kCrLf);
        p += Tabs(4) + Blanks(15) + std::string(kDigitCell);
        return p;
    }();
    return pattern;
}

const std::string& Chongqing2()
{
    // Groups 2 and 3 are the period's two halves around the "-", and group 7 is the digits; the
    // other groups only absorb class names.
    static const std::string pattern =
        "<tr><td class='(.*?)' >(.*?)-(.*?)</td><td class='(.*?)'></td><td class='(.*?)' >"
        "<strong class='(.*?)'>(.*?)</strong></td>";
    return pattern;
}

const std::string& Chongqing3()
{
    // Group 1 is the period without its leading "20", and group 2 is the comma-separated digits.
    static const std::string pattern = Blanks(12) + "<td class=\"chart-bg-qh\">20(.*?)</td>" +
                                       std::string(kCrLf) + Blanks(12) + "<td>(.*?)</td>" + Blanks(1);
    return pattern;
}

const std::string& Xinjiang()
{
    // Searched only inside the table cut by the two markers below. Group 1 is the period without
    // "20", group 2 is not used, and groups 3 to 7 are the five digits.
    static const std::string pattern =
        Blanks(16) + Tabs(1) + "<td>20(.*?)期</td>" + std::string(kCrLf) +
        Blanks(20) + "<td>(.*?)</td>" + std::string(kCrLf) +
        Blanks(20) +
        "<td><div class=\"kjjg_hm_bg\"><div class=\"hm_bg\">(.*?)</div><div class=\"hm_bg\">(.*?)</div>"
        "<div class=\"hm_bg\">(.*?)</div><div class=\"hm_bg\">(.*?)</div><div class=\"hm_bg\">(.*?)</div>"
        "</div></td>" +
        std::string(kCr);
    return pattern;
}

const std::string& Hanoi()
{
    // ParseHanoi joins every group and keeps only the digits, so how the cell's text splits among
    // the groups does not matter.
    static const std::string pattern =
        "<td class='z_bg_05'>20(.*?)</td><td class='z_bg_13'><span style='color:Red;'>(.*?)</span>"
        "(.*?)<span style='color:Red;'>(.*?)</span><span style='color:Red;'>(.*?)</span>(.*?)</td>";
    return pattern;
}

const std::string& Jilin()
{
    // Group 1 is the period line, and groups 2 to 6 are the five digits, each followed by three
    // non-breaking spaces.
    static const std::string pattern = [] {
        const std::string gap = "&nbsp;&nbsp;&nbsp;";
        std::string p;
        p += Blanks(1) + "<td class=\"td_play_reward\" style=\"height: 28px;\">" + std::string(kCrLf);
        p += Blanks(64) + "(.*?)" + std::string(kCrLf);
        p += Blanks(60) + "</td>" + std::string(kCrLf);
        p += Blanks(60) + "<td class=\"td_play_reward ssc_win_code\">" + std::string(kCrLf);
        p += Blanks(64) + "<div style=\"margin: 0 auto; color: Red;\">" + std::string(kCrLf);
        p += Blanks(68);
        for (int i = 0; i < 5; ++i)
            p += "(.*?)" + gap;
        p += std::string(kCr);
        return p;
    }();
    return pattern;
}

const std::string& DigitsAndComma()
{
    // Shared by 内蒙 and 天津; it differs from the Chongqing3 pattern only in indentation (8 leading
    // blanks instead of 12, 2 trailing instead of 1).
    static const std::string pattern = Blanks(8) + "<td class=\"chart-bg-qh\">20(.*?)</td>" +
                                       std::string(kCrLf) + Blanks(8) + "<td>(.*?)</td>" + Blanks(2);
    return pattern;
}

const std::string& XinjiangStart()
{
    // ParseXinjiang takes the text strictly between this marker and XinjiangEnd, so the 新疆 row
    // pattern never sees the rest of the page.
    static const std::string marker = Blanks(20) + "<td class=\"hui\">新疆时时彩开奖号码</td>" + std::string(kCr);
    return marker;
}

const std::string& XinjiangEnd()
{
    static const std::string marker = Blanks(4) + "<!--新疆时时彩开奖结果 end-->" + std::string(kCr);
    return marker;
}

}  // namespace page_patterns

namespace {

// Runs a pattern over the page and makes one line of every match, in the order of the page,
// within the budget.
template <class MakeLine>
ScrapedDraws ScrapeMatches(const std::string& pattern, std::string_view page, const PageCutBudget& budget,
                           MakeLine makeLine)
{
    RegexMatcher matcher;
    // The deadline is fixed here, so budget.time counts from the start of this search and not from
    // the fetch.
    matcher.SetBudget(
        {kPageMatchLimit, kPageDepthLimit, std::chrono::steady_clock::now() + budget.time, budget.cancel});
    matcher.Execute(pattern, page);
    // A cancelled search returns an empty result, status included, so a stopped update merges
    // nothing from this page.
    if (matcher.GetSearchEnd() == RegexSearchEnd::Cancelled)
        return {};

    ScrapedDraws draws;
    // Running out of time keeps whatever matches were counted, and marks the result with
    // kPageCutTooLongText.
    if (matcher.GetSearchEnd() == RegexSearchEnd::OutOfTime)
        draws.status = kPageCutTooLongText;
    // A row the page repeats is taken once.
    std::set<std::pair<std::string, std::string>> taken;
    const int count = matcher.GetMatchCount();
    // Match numbers run from 1 to count, the same numbering GetSubMatchText takes.
    for (int i = 1; i <= count; ++i) {
        ScrapedLine line = makeLine(matcher, i);
        // A line is dropped only when both its period and its digits equal an earlier line's; one
        // differing in either is kept and left to the merge.
        if (taken.emplace(line.period, line.digits).second)
            draws.lines.push_back(std::move(line));
    }
    return draws;
}

// Concatenates groups first through last of one match, inclusive; digit cells "1", "2", "3", "4",
// "5" give "12345".
std::string Groups(const RegexMatcher& matcher, int match, int first, int last)
{
    std::string joined;
    for (int j = first; j <= last; ++j)
        joined += matcher.GetSubMatchText(match, j);
    return joined;
}

std::string WithoutCommas(std::string_view digits)
{
    // "1,2,3,4,5" becomes "12345".
    return ReplaceMany(digits, {{",", ""}});
}

ScrapedDraws ParseDigitsAndComma(std::string_view page, const PageCutBudget& budget)
{
    return ScrapeMatches(page_patterns::DigitsAndComma(), page, budget, [](const RegexMatcher& m, int i) {
        return ScrapedLine{m.GetSubMatchText(i, 1), WithoutCommas(m.GetSubMatchText(i, 2))};
    });
}

bool AllDigits(std::string_view text)
{
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    // The empty text counts as not all digits, so an empty group never takes the month-day path.
    return !text.empty();
}

}  // namespace

std::string Chongqing1Period(std::string_view group, const CivilDate& today)
{
    // A 7-digit group starts with the month and day as MMDD. One later than today's month and day
    // (1231 against 102) belongs to last year, so the year drops by one. Any other group keeps
    // this year.
    int year = today.year;
    if (group.size() == 7 && AllDigits(group)) {
        const int mmdd = (group[0] - '0') * 1000 + (group[1] - '0') * 100 + (group[2] - '0') * 10 + (group[3] - '0');
        if (mmdd > today.month * 100 + today.day)
            --year;
    }
    std::string text = std::to_string(year);
    text += group;
    // With a four-digit year the text is eleven bytes, and its last nine are the year's last two
    // digits followed by the group.
    return text.size() > 9 ? text.substr(text.size() - 9) : text;
}

ScrapedDraws ParseChongqing1(std::string_view page, const CivilDate& today, const PageCutBudget& budget)
{
    return ScrapeMatches(page_patterns::Chongqing1(), page, budget, [&](const RegexMatcher& m, int i) {
        return ScrapedLine{Chongqing1Period(m.GetSubMatchText(i, 1), today), Groups(m, i, 2, 6)};
    });
}

ScrapedDraws ParseChongqing2(std::string_view page, const PageCutBudget& budget)
{
    return ScrapeMatches(page_patterns::Chongqing2(), page, budget, [](const RegexMatcher& m, int i) {
        return ScrapedLine{Groups(m, i, 2, 3), m.GetSubMatchText(i, 7)};
    });
}

ScrapedDraws ParseChongqing3(std::string_view page, const PageCutBudget& budget)
{
    return ScrapeMatches(page_patterns::Chongqing3(), page, budget, [](const RegexMatcher& m, int i) {
        return ScrapedLine{m.GetSubMatchText(i, 1), WithoutCommas(m.GetSubMatchText(i, 2))};
    });
}

ScrapedDraws ParseXinjiang(std::string_view page, const PageCutBudget& budget)
{
    const std::string table = TextBetween(page, page_patterns::XinjiangStart(), page_patterns::XinjiangEnd());
    return ScrapeMatches(page_patterns::Xinjiang(), table, budget, [](const RegexMatcher& m, int i) {
        return ScrapedLine{m.GetSubMatchText(i, 1), Groups(m, i, 3, 7)};
    });
}

ScrapedDraws ParseHanoi(std::string_view page, const PageCutBudget& budget)
{
    return ScrapeMatches(page_patterns::Hanoi(), page, budget, [](const RegexMatcher& m, int i) {
        std::string digits;
        // Only the digits of all the groups are kept, at most the last 14 of them. The first nine
        // become the period and the last five the draw. With fewer than 14 digits, the two slices
        // overlap.
        for (char c : Groups(m, i, 1, m.GetSubMatchCount()))
            if (c >= '0' && c <= '9')
                digits += c;
        if (digits.size() > 14)
            digits.erase(0, digits.size() - 14);
        return ScrapedLine{digits.substr(0, 9), digits.size() > 5 ? digits.substr(digits.size() - 5) : digits};
    });
}

ScrapedDraws ParseYunnan(std::string_view page)
{
    using namespace page_patterns;
    ScrapedDraws draws;
    // Only the script between the two markers is searched. Each item has field 0 as the period and
    // field 1 as the numbers, which are joined without their separator.
    const std::string script = TextBetween(page, kYunnanScriptStart, kYunnanScriptEnd);
    std::vector<std::string> items;
    AllTextsBetween(script, kYunnanItemStart, kYunnanItemEnd, items);
    for (const std::string& item : items) {
        const std::vector<std::string> parts = SplitItems(item, kYunnanFieldSeparator);
        // An item without its numbers part is no draw.
        if (parts.size() < 2)
            continue;
        std::string digits;
        for (const std::string& piece : SplitItems(parts[1], kYunnanNumberSeparator))
            digits += piece;
        // The page may list a draw twice; both lines are kept, the merge takes one.
        draws.lines.push_back({parts[0], std::move(digits)});
    }
    return draws;
}

ScrapedDraws ParseJilin(std::string_view page, const PageCutBudget& budget)
{
    return ScrapeMatches(page_patterns::Jilin(), page, budget, [](const RegexMatcher& m, int i) {
        return ScrapedLine{m.GetSubMatchText(i, 1), Groups(m, i, 2, 6)};
    });
}

ScrapedDraws ParseInnerMongolia(std::string_view page, const PageCutBudget& budget)
{
    return ParseDigitsAndComma(page, budget);
}

ScrapedDraws ParseTianjin(std::string_view page, const PageCutBudget& budget)
{
    return ParseDigitsAndComma(page, budget);
}

ScrapedDraws ParseSourcePage(DrawSource source, std::string_view page, const CivilDate& today,
                             const PageCutBudget& budget)
{
    // Each DrawSource has a case; the return after the switch serves only a value outside the
    // enum, giving no lines.
    switch (source) {
    case DrawSource::Chongqing1: return ParseChongqing1(page, today, budget);
    case DrawSource::Chongqing2: return ParseChongqing2(page, budget);
    case DrawSource::Chongqing3: return ParseChongqing3(page, budget);
    case DrawSource::Xinjiang: return ParseXinjiang(page, budget);
    case DrawSource::Hanoi: return ParseHanoi(page, budget);
    case DrawSource::Yunnan: return ParseYunnan(page);
    case DrawSource::Jilin: return ParseJilin(page, budget);
    case DrawSource::InnerMongolia: return ParseInnerMongolia(page, budget);
    case DrawSource::Tianjin: return ParseTianjin(page, budget);
    }
    return {};
}

}  // namespace karovi
