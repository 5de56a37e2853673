#include <gtest/gtest.h>

#include "common/DrawSort.h"
#include "draws/DrawMerge.h"

namespace karovi {
namespace {

ScrapedDraws Lines(std::initializer_list<ScrapedLine> lines)
{
    return ScrapedDraws{std::vector<ScrapedLine>(lines)};
}

std::vector<std::string> Periods(const DrawRows& rows)
{
    std::vector<std::string> periods;
    for (const DrawRow& row : rows)
        periods.push_back(row.period);
    return periods;
}

using P = std::vector<std::string>;

const ScrapedDraws kOldestFirst = Lines({{"181214001", "11111"},
                                         {"181214002", "22222"},
                                         {"181214003", "33333"},
                                         {"181214004", "44444"},
                                         {"181214005", "55555"}});

TEST(DrawMerge, VisitOrderAndPlacementOnAnEmptyList)
{
    ScrapedDraws newestFirst = kOldestFirst;
    std::reverse(newestFirst.lines.begin(), newestFirst.lines.end());
    const P all{"181214005", "181214004", "181214003", "181214002", "181214001"};
    struct Case {
        const ScrapedDraws& lines;
        VisitOrder visit;
        Placement placement;
        P expected;  // after the sort
    };
    const Case cases[] = {
        {kOldestFirst, VisitOrder::FirstToLast, Placement::InsertAtTop, all},
        {kOldestFirst, VisitOrder::FirstToLast, Placement::Append, all},
        {newestFirst, VisitOrder::LastToFirst, Placement::InsertAtTop, all},
        {newestFirst, VisitOrder::LastToFirst, Placement::Append, all},
        // Visited newest first, the first line visited is the newest: nothing after it is newer.
        {kOldestFirst, VisitOrder::LastToFirst, Placement::InsertAtTop, {"181214005"}},
        {kOldestFirst, VisitOrder::LastToFirst, Placement::Append, {"181214005"}},
    };
    for (const Case& c : cases) {
        DrawRows rows;
        MergeScrapedDraws(rows, c.lines, c.visit, c.placement);
        SCOPED_TRACE(static_cast<int>(c.visit) * 2 + static_cast<int>(c.placement));
        EXPECT_EQ(Periods(MergeLotteryDraws(rows, -1, {})), c.expected);
    }
}

TEST(DrawMerge, OnlyNewDrawnDrawsOfNewPeriodsAreTaken)
{
    DrawRows rows{{"181214003", "33333"}, {"181214002", "22222"}};
    const ScrapedDraws lines = Lines({
        {"181214003", "99999"},  // row 0's period
        {"181214004", "4444"},   // four digits
        {"181214004", ""},       // not drawn yet
        {"181214004", "4a444"},  // not digits
        {"18121400x", "12345"},  // not a period
        {"181214005", "55555"},
        {"181214005", "55555"},  // the same draw twice on an appended page
        {"181214006", "66666"},
    });
    EXPECT_EQ(MergeScrapedDraws(rows, lines, VisitOrder::FirstToLast, Placement::Append), 2);
    EXPECT_EQ(Periods(rows), (P{"181214003", "181214002", "181214005", "181214006"}));
}

TEST(DrawMerge, PeriodsCompareByValueNotAsText)
{
    // The next day's first draw and a longer period are newer; 100 is newer than 99.
    struct Case {
        const char* row0;
        const char* line;
        bool taken;
    };
    const Case cases[] = {
        {"181214120", "181215001", true},
        {"181214120", "181214120", false},
        {"181214120", "181214119", false},
        {"99", "100", true},
        {"181214120", "20181214121", true},
        {"20181214121", "181214122", false},
    };
    for (const Case& c : cases) {
        DrawRows rows{{c.row0, "12345"}};
        EXPECT_EQ(MergeScrapedDraws(rows, Lines({{c.line, "54321"}}), VisitOrder::FirstToLast, Placement::InsertAtTop),
                  c.taken ? 1 : 0)
            << c.row0 << " / " << c.line;
    }
}

TEST(DrawMerge, APeriodAlreadyListedBelowRowZeroIsNotAddedAgain)
{
    // A hand-sorted list whose row 0 is older than a listed row (a draw deleted and re-added).
    DrawRows rows{{"181214002", "22222"}, {"181214005", "55555"}};
    const ScrapedDraws lines = Lines({{"181214005", "55555"}, {"181214006", "66666"}});
    EXPECT_EQ(MergeScrapedDraws(rows, lines, VisitOrder::FirstToLast, Placement::Append), 1);
    EXPECT_EQ(Periods(rows), (P{"181214002", "181214005", "181214006"}));
}

// A page of many new lines (up to the 52,000 rows a page may hold) is merged in one pass; its
// lines are still checked against every listed period, and against each other.
TEST(DrawMerge, APageOfManyNewLinesSkipsEveryListedPeriod)
{
    for (const Placement placement : {Placement::Append, Placement::InsertAtTop}) {
        SCOPED_TRACE(placement == Placement::Append ? "append" : "at the top");
        DrawRows rows{{"100", "22222"}, {"130", "55555"}, {"101", "11111"}};
        ScrapedDraws page;
        for (int period = 101; period <= 140; ++period)
            page.lines.push_back({std::to_string(period), "54321"});
        page.lines.push_back({"120", "54321"});  // twice on the page
        EXPECT_EQ(MergeScrapedDraws(rows, page, VisitOrder::FirstToLast, placement), 38);
        SortDrawRows(rows);
        P expected;
        for (int period = 140; period >= 100; --period)
            expected.push_back(std::to_string(period));
        EXPECT_EQ(Periods(rows), expected);
    }
}

TEST(DrawMerge, ChongqingMergesItsThreeSourcesOnceEach)
{
    DrawRows rows{{"181214001", "11111"}};
    const std::vector<ScrapedDraws> sources{
        Lines({{"181214001", "11111"}, {"181214002", "22222"}}),
        Lines({{"181214002", "22222"}, {"181214003", "33333"}}),
        Lines({{"181214003", "33333"}, {"181214004", "44444"}}),
    };
    const DrawRows merged = MergeLotteryDraws(rows, 0, sources);
    EXPECT_EQ(Periods(merged), (P{"181214004", "181214003", "181214002", "181214001"}));
    // Appending lotteries are sorted after the merge.
    const DrawRows tianjin = MergeLotteryDraws(rows, 6, {sources[2]});
    EXPECT_EQ(Periods(tianjin), (P{"181214004", "181214003", "181214001"}));
    // A lottery outside the combo merges nothing but still sorts.
    EXPECT_EQ(Periods(MergeLotteryDraws({{"1", "11111"}, {"3", "33333"}}, 7, sources)), (P{"3", "1"}));
}

TEST(DrawMerge, NewDrawTestSetsLastSeenAndTheStartPeriodOnce)
{
    DrawRows rows;
    for (int i = 20; i >= 1; --i)
        rows.push_back({"1812140" + std::string(i < 10 ? "0" : "") + std::to_string(i), "12345"});
    std::string lastSeen, start;

    NewDrawCheck check = CheckNewDraw(rows, lastSeen, start);
    EXPECT_TRUE(check.newDraw);
    EXPECT_TRUE(check.startPeriodSet);
    EXPECT_EQ(lastSeen, "181214020");
    EXPECT_EQ(start, "181214005");

    EXPECT_FALSE(CheckNewDraw(rows, lastSeen, start).newDraw);

    rows.insert(rows.begin(), {"181214021", "54321"});
    check = CheckNewDraw(rows, lastSeen, start);
    EXPECT_TRUE(check.newDraw);
    EXPECT_FALSE(check.startPeriodSet);
    EXPECT_EQ(start, "181214005");

    // A list left empty is no new draw: the last seen period stays.
    EXPECT_FALSE(CheckNewDraw({}, lastSeen, start).newDraw);
    EXPECT_EQ(lastSeen, "181214021");

    // Sixteen rows or fewer leave the start period empty for the next new draw to fill.
    std::string shortStart, shortSeen;
    const DrawRows fifteen(rows.begin(), rows.begin() + 15);
    EXPECT_TRUE(CheckNewDraw(fifteen, shortSeen, shortStart).newDraw);
    EXPECT_EQ(shortStart, "");
}

TEST(ScrapedDrawsText, ReadsAndWritesTheLineFormat)
{
    const ScrapedDraws draws = ScrapedDraws::fromText("181214001 12345\r\n181214002 \r\n181214003 54321 extra\r\n");
    EXPECT_EQ(draws, Lines({{"181214001", "12345"}, {"181214002", ""}, {"181214003", "54321"}}));
    EXPECT_EQ(draws.text(), "181214001 12345\r\n181214002 \r\n181214003 54321\r\n");
    EXPECT_TRUE(ScrapedDraws::fromText("").empty());
}

}  // namespace
}  // namespace karovi
