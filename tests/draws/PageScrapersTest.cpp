#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <thread>

#include "draws/DrawFetch.h"
#include "draws/PageScrapers.h"
#include "platform/text/Codepage.h"
#include "support/BacktrackingPage.h"

namespace karovi {
namespace {

using test::BacktrackingPage;
using test::BacktrackingRow;
using test::kChongqing2Row22;
using test::kChongqing2Row23;

std::string ReadFixture(const std::string& name)
{
    std::ifstream in(std::string(KAROVI_FIXTURES_DIR) + "/pages/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), {}};
}

// The page as the HTTP client hands it to a scraper: UTF-8 pages as they are, the others
// converted from GBK.
std::string PageText(const std::string& name)
{
    const std::string bytes = ReadFixture(name);
    if (bytes.find("charset=utf-8") != std::string::npos)
        return Utf8BodyText(bytes);
    return GbkToUtf8(bytes);
}

ScrapedDraws Lines(std::initializer_list<ScrapedLine> lines)
{
    return ScrapedDraws{std::vector<ScrapedLine>(lines)};
}

constexpr CivilDate kDecember14{2018, 12, 14};

TEST(PageScrapers, PatternsHaveTheirLayoutLengthInGbkBytes)
{
    using namespace page_patterns;
    struct Case {
        const char* name;
        const std::string& pattern;
        std::size_t gbkBytes;
        int lines;
    };
    const Case cases[] = {
        {"重庆1", Chongqing1(), 357, 7},   {"重庆2", Chongqing2(), 122, 1}, {"重庆3", Chongqing3(), 77, 2},
        {"新疆", Xinjiang(), 283, 3},      {"河内", Hanoi(), 178, 1},       {"吉林", Jilin(), 583, 6},
        {"内蒙/天津", DigitsAndComma(), 70, 2},
        {"新疆 start", XinjiangStart(), 60, 1}, {"新疆 end", XinjiangEnd(), 34, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToGbk(c.pattern).size(), c.gbkBytes) << c.name;
        int lines = 1;
        for (std::size_t at = c.pattern.find('\r'); at != std::string::npos; at = c.pattern.find('\r', at + 1))
            if (at + 1 < c.pattern.size())
                ++lines;
        EXPECT_EQ(lines, c.lines) << c.name;
    }
    EXPECT_EQ(kYunnanItemStart.size(), 18u);
    EXPECT_EQ(kYunnanItemEnd.size(), 3u);
    EXPECT_EQ(kYunnanFieldSeparator.size(), 5u);
}

TEST(PageScrapers, EachPageGivesItsGoodRowsInPageOrder)
{
    struct Case {
        const char* fixture;
        DrawSource source;
        ScrapedDraws expected;
    };
    const Case cases[] = {
        // The indentation slip is skipped, the repeated row is kept once, a period written with
        // its year keeps nine characters, a draw not yet drawn keeps its empty digits.
        {"chongqing1.html", DrawSource::Chongqing1,
         Lines({{"181214021", "30517"}, {"181214022", "84126"}, {"181214023", "92735"}, {"181214024", ""}})},
        {"chongqing2.html", DrawSource::Chongqing2,
         Lines({{"181214022", "84126"}, {"181214023", "92735"}, {"181214024", "50263"}, {"181214025", ""}})},
        {"chongqing3.html", DrawSource::Chongqing3,
         Lines({{"181214023", "92735"}, {"181214024", "50263"}, {"181214025", "44819"}})},
        // Only the table between the markers counts; a row without its TAB or with four cells is skipped.
        {"xinjiang.html", DrawSource::Xinjiang,
         Lines({{"181214048", "31415"}, {"181214047", "92653"}, {"181214045", "32384"}})},
        {"hanoi.html", DrawSource::Hanoi,
         Lines({{"181214120", "40716"}, {"181214121", "25380"}, {"181214122", "69142"}})},
        // Markers regardless of case, the repeated draw twice, the item without numbers left out,
        // nothing after the script's end.
        {"yunnan.html", DrawSource::Yunnan,
         Lines({{"181214040", "73915"},
                {"181214039", "28460"},
                {"181214038", "11235"},
                {"181214038", "11235"},
                {"181214036", "99|x99"}})},
        {"jilin.html", DrawSource::Jilin,
         Lines({{"181214061", "80312"}, {"181214060", "47125"}, {"181214058", "19283"}})},
        {"innermongolia.html", DrawSource::InnerMongolia,
         Lines({{"181214028", "28190"}, {"181214029", "33746"}, {"181214030", "05928"}})},
        // Commas go, blanks between the digits stay, lengths are not checked here.
        {"tianjin.html", DrawSource::Tianjin,
         Lines({{"181214041", "55017"}, {"181214042", "90442"}, {"181214043", "123"}, {"181214044", "8 6 4 2 0"}})},
    };
    for (const Case& c : cases) {
        const ScrapedDraws got = ParseSourcePage(c.source, PageText(c.fixture), kDecember14);
        EXPECT_EQ(got.text(), c.expected.text()) << c.fixture;
    }
}

TEST(PageScrapers, EmptyOrForeignPagesGiveNothing)
{
    const std::string foreign = PageText("yunnan.html");
    for (int s = 0; s < kDrawSourceCount; ++s) {
        const auto source = static_cast<DrawSource>(s);
        EXPECT_TRUE(ParseSourcePage(source, "", kDecember14).empty()) << s;
        if (source != DrawSource::Yunnan) {
            EXPECT_TRUE(ParseSourcePage(source, foreign, kDecember14).empty()) << s;
        }
    }
    // The 新疆 table without its end marker is no table.
    std::string xinjiang = PageText("xinjiang.html");
    xinjiang.erase(xinjiang.find("<!--新疆"));
    EXPECT_TRUE(ParseXinjiang(xinjiang).empty());
}

TEST(PageScrapers, ChongqingRowsOfLateDecemberReadInJanuaryBelongToTheOldYear)
{
    const std::string page = PageText("chongqing1-newyear.html");
    EXPECT_EQ(ParseChongqing1(page, {2019, 1, 1}).text(),
              "181231119 67890\r\n181231120 13579\r\n190101001 24680\r\n");
    // Read on the last day of the year, every row is of that year.
    EXPECT_EQ(ParseChongqing1(page, {2018, 12, 31}).text(),
              "181231119 67890\r\n181231120 13579\r\n180101001 24680\r\n");

    struct Case {
        const char* group;
        CivilDate today;
        const char* period;
    };
    const Case cases[] = {
        {"1214001", {2018, 12, 14}, "181214001"},  // today
        {"1215001", {2018, 12, 14}, "171215001"},  // tomorrow's date can only be last year's
        {"181215001", {2019, 1, 2}, "181215001"},  // nine characters carry their own year
        {"0102", {2019, 1, 2}, "20190102"},        // short groups give short periods
        {"", {2019, 1, 2}, "2019"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Chongqing1Period(c.group, c.today), c.period) << c.group;
}

TEST(PageScrapers, HanoiTakesTheLastFourteenDigitsOfTheRow)
{
    const auto row = [](const std::string& period, const std::string& middle) {
        return "<td class='z_bg_05'>" + period + "</td><td class='z_bg_13'><span style='color:Red;'>1</span>" + middle +
               "<span style='color:Red;'>3</span><span style='color:Red;'>4</span>5</td>";
    };
    // Extra digits in front are dropped; letters and blanks are ignored.
    EXPECT_EQ(ParseHanoi(row("2099181214007", " 2 ")).text(), "181214007 12345\r\n");
    // Ten digits in all: the period and the digits overlap.
    EXPECT_EQ(ParseHanoi(row("2018121", "2")).text(), "181211234 12345\r\n");
}

TEST(PageScrapers, ARowBeyondTheMatchLimitLosesOnlyItself)
{
    std::string page = PageText("chongqing2.html");
    const ScrapedDraws whole = ParseChongqing2(page);
    ASSERT_EQ(whole.lines.size(), 4u);
    // Before the first row, between two rows and after the last.
    for (const char* before :
         {"</table>", "<tr><td class='z_bg_05' >181214-023", "<tr><td class='z_bg_05' >181214-022"}) {
        ASSERT_NE(page.find(before), std::string::npos) << before;
        page.insert(page.find(before), BacktrackingRow(21));
    }
    EXPECT_EQ(ParseChongqing2(page), whole);
}

// Each row of these pages runs into the page cut's match limit; the shorter the rows, the more
// of them a page holds.
constexpr int kRepeats = 10;

TEST(PageScrapers, APageMadeToBacktrackIsCutWithinItsBudget)
{
    const ScrapedDraws got =
        ParseChongqing2(BacktrackingPage(kRepeats, std::string(kChongqing2Row22) + kChongqing2Row23));
    EXPECT_EQ(got.status, kPageCutTooLongText);
    // The rows read before the time ran out stay.
    EXPECT_EQ(got.text(), "181214022 84126\r\n181214023 92735\r\n");
}

TEST(PageScrapers, ALotteryChangeEndsTheCutInProgress)
{
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<DrawSource> asked;
    const PageFetcher fetch = [&](DrawSource source, const std::string&) {
        {
            std::lock_guard lock(mutex);
            asked.push_back(source);
            changed.notify_all();
        }
        // A real row after all the backtracking ones: a cut that ran to its end would find it.
        return source == DrawSource::Chongqing2 ? BacktrackingPage(kRepeats, "", kChongqing2Row22) : std::string();
    };
    SourceAddresses addresses;
    for (const DrawSourceInfo& info : AllSources())
        addresses.of(info.source) = "http://127.0.0.1:9";

    std::atomic<bool> cancelled{false};
    std::vector<ScrapedDraws> scraped;
    std::thread update([&] { scraped = ScrapeLottery(0, addresses, kDecember14, fetch, &cancelled); });
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return !asked.empty() && asked.back() == DrawSource::Chongqing2; });
    }
    // Let the cut get under way; the update is dropped long before the cut's time is up.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    cancelled = true;
    update.join();

    ASSERT_EQ(scraped.size(), 3u);
    EXPECT_EQ(scraped[1], ScrapedDraws{});  // neither the row nor the over-time status
    EXPECT_EQ(asked, (std::vector<DrawSource>{DrawSource::Chongqing1, DrawSource::Chongqing2}));
}

}  // namespace
}  // namespace karovi
