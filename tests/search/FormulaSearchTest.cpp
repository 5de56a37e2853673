#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "engine/PlanWalk.h"
#include "search/FormulaSearch.h"
#include "support/EightDraws.h"

namespace karovi {

void PrintTo(const FormulaRating& rating, std::ostream* out) { *out << rating.hits << " hits, " << rating.misses << " misses"; }

namespace {

// p1 12345  p2 38051  p3 90427  p4 55500  p5 13748  p6 12372  p7 37146  p8 50918
DrawRows History() { return test::EightDraws(); }

SearchSnapshot Snapshot(std::string_view play, std::string periods, std::string codes, std::string rate = "10")
{
    SearchSnapshot snapshot;
    snapshot.play = FindPlay(play);
    snapshot.draws = History();
    snapshot.periodsText = std::move(periods);
    snapshot.codesText = std::move(codes);
    snapshot.rateText = std::move(rate);
    snapshot.formulaCountText = "500";
    return snapshot;
}

FormulaRating Rate(const SearchSnapshot& snapshot, std::string_view formula)
{
    return FormulaRater(snapshot).rate(formula);
}

std::optional<std::string> Accepted(const SearchSnapshot& snapshot, const FormulaRating& rating)
{
    return FormulaRater(snapshot).acceptedAccuracy(rating);
}

// Constant formulas predict the same set for every plan; with 期数 1 every drawn row from
// the start is one decided plan, so the expected counts are read straight off the history.
struct KindCase {
    const char* play;
    const char* formula;
    const char* codes;
    int hits, misses;
    const char* accuracy;
};

TEST(FormulaRating, EveryKindCountsThePlansItsBoxWouldMark)
{
    const KindCase cases[] = {
        // 定位: the tested digit(s) all in the set.
        {"个位定位", "57", "2", 2, 6, "25"},        // 个 5 1 7 0 8 2 6 8
        {"后二定位", "520", "3", 1, 7, "12.5"},     // only 00 lies in {0 2 5}
        {"五星定位", "4", "1", 4, 4, "50"},         // any of five digits is 4
        // 大小 / 单双 of one position: the whole set must be a run of the group text.
        {"万位大小", "7", "1", 3, 5, "37.5"},       // 大: 万 9 5 5
        {"万位大小", "57", "2", 5, 3, "62.5"},      // "57" is no run of 56789: 小
        {"十位单双", "35", "2", 3, 5, "37.5"},      // 单: 十 5 7 1
        // 胆码 / 杀码.
        {"前三胆码", "850", "3", 4, 4, "50"},       // 380 904 555 509
        {"中三杀码", "90", "2", 4, 4, "50"},        // 234 374 237 714 hold no 0 or 9
        // 跨度.
        {"后三跨度", "5", "1", 5, 3, "62.5"},       // spans 2 5 5 5 4 5 5 8
        {"前二跨度", "5", "1", 2, 6, "25"},         // spans 1 5 9 0 2 1 4 5
        // 合尾.
        {"后二合尾", "29", "2", 5, 3, "62.5"},      // tails 9 6 9 0 2 9 0 9
        {"前三合尾", "6", "1", 2, 6, "25"},         // tails 6 1 3 5 1 6 1 4
        // Label pairs from the ranking 1 2 0 3 4 5 6 7 8 9; 码数 plays no part.
        {"后二单双", "12", "9", 2, 6, "25"},        // 单双: 72 and 18
        {"后二大小", "12", "1", 5, 3, "62.5"},      // 小大: 45 27 48 46 18
        {"前二单双", "12", "5", 3, 5, "37.5"},      // 单单: 55 13 37
        {"前二大小", "12", "2", 2, 6, "25"},        // 小大: 38 37
    };
    for (const KindCase& c : cases) {
        const SearchSnapshot snapshot = Snapshot(c.play, "1", c.codes);
        const FormulaRating rating = Rate(snapshot, c.formula);
        EXPECT_EQ(rating, (FormulaRating{c.hits, c.misses})) << c.play << " " << c.formula;
        EXPECT_EQ(Accepted(snapshot, rating), std::optional<std::string>(c.accuracy)) << c.play;
    }
}

TEST(FormulaRating, ThresholdIsTheRateComboValue)
{
    // 25% (2 hits, 6 misses) passes 20 and fails 30; equality passes.
    EXPECT_TRUE(Accepted(Snapshot("个位定位", "1", "2", "20"), {2, 6}));
    EXPECT_FALSE(Accepted(Snapshot("个位定位", "1", "2", "30"), {2, 6}));
    EXPECT_TRUE(Accepted(Snapshot("个位定位", "1", "2", "25"), {2, 6}));
    EXPECT_FALSE(Accepted(Snapshot("个位定位", "1", "2", "10"), {0, 0}));
}

TEST(FormulaRating, PlansRunUpToThePeriodsAndTheRunningPlanCountsForNothing)
{
    // 期数 3, set {5 7}: p1 hits at once; p2 misses, p3 hits; p4 p5 p6 miss; p7 p8 then running.
    EXPECT_EQ(Rate(Snapshot("个位定位", "3", "2"), "57"), (FormulaRating{2, 1}));

    // Starting at the newest draw with 期数 3: the only plan is still running.
    SearchSnapshot newest = Snapshot("个位定位", "3", "2");
    newest.startPeriod = "008";
    const FormulaRater rater(newest);
    EXPECT_EQ(rater.rate("57"), (FormulaRating{0, 0}));
    EXPECT_FALSE(rater.acceptedAccuracy(rater.rate("57")));
}

TEST(FormulaRating, BaseDrawAndStartPeriod)
{
    // "A" predicts the 万 digit of the draw before each plan. From the oldest row the first
    // base lies outside the list and ranks as 0123456789.
    EXPECT_EQ(Rate(Snapshot("五星定位", "1", "1"), "A"), (FormulaRating{3, 5}));
    SearchSnapshot fromFour = Snapshot("五星定位", "1", "1");
    fromFour.startPeriod = "004";
    EXPECT_EQ(Rate(fromFour, "A"), (FormulaRating{2, 3}));
    // A start period that is not in the list starts at the oldest row.
    fromFour.startPeriod = "999";
    EXPECT_EQ(Rate(fromFour, "A"), (FormulaRating{3, 5}));
}

TEST(FormulaRating, AShortDigitsTextEndsTheWalk)
{
    SearchSnapshot snapshot = Snapshot("个位定位", "1", "2");
    snapshot.draws[3].digits = "1374";  // p5
    EXPECT_EQ(Rate(snapshot, "57"), (FormulaRating{2, 2}));
    // Every play, whatever it tests, takes such a row for not drawn yet.
    snapshot.play = FindPlay("前三合尾");
    snapshot.codesText = "1";
    EXPECT_EQ(Rate(snapshot, "6"), (FormulaRating{1, 3}));
}

// Which searches still open the (empty) best-formula list when the newest row has no period:
// none of the single-position plays, 五星定位, the 前二 plays but 跨度, or the 后二 label plays.
TEST(SearchWithoutDraws, OpensTheListOnlyForThesePlays)
{
    std::string listed;
    for (const Play& play : PlayTable())
        if (play.searchListsWithoutDraws)
            listed += std::string(play.name) + " ";
    EXPECT_EQ(listed,
              "后二定位 后二胆码 后二杀码 后二跨度 后二合尾 前二跨度 "
              "后三定位 后三胆码 后三杀码 后三跨度 后三合尾 中三定位 中三胆码 中三杀码 中三跨度 中三合尾 "
              "前三定位 前三胆码 前三杀码 前三跨度 前三合尾 ");
}

SearchOutcome RunAll(const SearchSnapshot& snapshot, int threads = 0)
{
    SearchControl control;
    return RunFormulaSearch(snapshot, control, threads);
}

TEST(FormulaSearchRun, GivesTheLinesOfTheAcceptedFormulasInLibraryOrder)
{
    SearchSnapshot snapshot = Snapshot("个位定位", "1", "2", "20");
    snapshot.formulas = {"57", "4", "", "12"};  // 25%, 12.5%, no plans, 25%
    const SearchOutcome outcome = RunAll(snapshot);
    EXPECT_TRUE(outcome.walked);
    EXPECT_FALSE(outcome.stopped);
    EXPECT_EQ(outcome.rated, 4);
    EXPECT_EQ(SearchResultsText(outcome.results), "57 1 2 25\r\n12 1 2 25\r\n");
}

TEST(FormulaSearchRun, EmptyNewestPeriodRatesNothing)
{
    SearchSnapshot snapshot = Snapshot("个位定位", "1", "2");
    snapshot.formulas = {"57"};
    snapshot.draws.front().period.clear();
    const SearchOutcome outcome = RunAll(snapshot);
    EXPECT_FALSE(outcome.walked);
    EXPECT_EQ(outcome.rated, 0);
    EXPECT_TRUE(outcome.results.empty());

    snapshot.draws.clear();
    EXPECT_FALSE(RunAll(snapshot).walked);
}

TEST(FormulaSearchRun, NoFormulaToRate)
{
    const SearchOutcome outcome = RunAll(Snapshot("个位定位", "1", "2"));
    EXPECT_TRUE(outcome.walked);
    EXPECT_EQ(outcome.rated, 0);
    EXPECT_TRUE(outcome.results.empty());
    EXPECT_EQ(FormulaCountToRate("0", 10000), 0);
    EXPECT_EQ(FormulaCountToRate("abc", 10000), 0);
    EXPECT_EQ(FormulaCountToRate("-5", 10000), 0);
    EXPECT_EQ(FormulaCountToRate(" 500", 10000), 500);
    EXPECT_EQ(FormulaCountToRate("500", 120), 120);  // past the end of the library
}

// Which reason a search that lists nothing gives, from what it did.
TEST(FormulaSearchRun, ASearchThatListsNothingSaysWhy)
{
    SearchOutcome listed;
    listed.walked = true;
    listed.rated = 4;
    listed.results = {{"57", "1", "2", "25"}};
    EXPECT_EQ(NothingListedReason(listed, "20", "500"), "");

    SearchOutcome noDraws;  // nothing walked, nothing rated
    SearchOutcome noneToRate;
    noneToRate.walked = true;
    SearchOutcome noneReached = noneToRate;
    noneReached.rated = 4;
    SearchOutcome stopped = noneReached;
    stopped.stopped = true;
    const struct {
        const SearchOutcome& outcome;
        const char* reason;
    } cases[] = {
        {noDraws, "开奖号码列表是空的，无法搜索公式。\n\n请先更新开奖号码，或手动添加号码。"},
        {noneToRate, "公式数是 0，没有公式可以搜索。\n\n请在参数设置中把公式数设为 1 或更大的数。"},
        {noneReached, "搜索了 4 个公式，没有一个的准确率达到 95%。\n\n可以降低正确率，或改变期数、码数后再搜索。"},
        {stopped, "搜索已停止，已搜索的 4 个公式中没有一个的准确率达到 95%。"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NothingListedReason(c.outcome, "95", "0"), c.reason);
}

SearchSnapshot Library(int size)
{
    SearchSnapshot snapshot = Snapshot("后二合尾", "3", "3", "10");
    const char* letters = "ABCDEFGHIJLMN";
    for (int i = 0; i < size; ++i)
        snapshot.formulas.push_back(std::string(1, letters[i % 13]) + "*" + std::to_string(i + 1) + "+" +
                                    letters[(i * 7) % 13]);
    return snapshot;
}

TEST(FormulaSearchRun, StopsAtTheNextFormula)
{
    const SearchSnapshot snapshot = Library(40);
    SearchControl control;
    control.afterFormula = [&](int formula) {
        if (formula == 7)
            control.requestStop();
    };
    const SearchOutcome outcome = RunFormulaSearch(snapshot, control, 1);
    EXPECT_TRUE(outcome.stopped);
    EXPECT_EQ(outcome.rated, 7);
    const SearchOutcome whole = RunAll(snapshot, 1);
    SearchResults firstSeven;
    for (const SearchResult& r : whole.results)
        if (std::find(snapshot.formulas.begin(), snapshot.formulas.begin() + 7, r.formula) != snapshot.formulas.begin() + 7)
            firstSeven.push_back(r);
    EXPECT_EQ(outcome.results, firstSeven);
}

// The worker's cancel flag (the program is ending) stops the search as the user's stop does,
// but only while the worker has it watched.
TEST(FormulaSearchRun, StopsAtTheNextFormulaOnceItsWorkerIsCancelled)
{
    const SearchSnapshot snapshot = Library(40);
    std::atomic<bool> cancel = false;
    SearchControl control;
    control.stopAlsoOn(&cancel);
    control.afterFormula = [&](int formula) {
        if (formula == 7)
            cancel = true;
    };
    const SearchOutcome outcome = RunFormulaSearch(snapshot, control, 1);
    EXPECT_TRUE(outcome.stopped);
    EXPECT_EQ(outcome.rated, 7);

    control.stopAlsoOn(nullptr);
    EXPECT_FALSE(control.stopRequested());
    control.afterFormula = nullptr;
    EXPECT_EQ(RunFormulaSearch(snapshot, control, 4).rated, 40);
}

TEST(FormulaSearchRun, ParallelRatingKeepsLibraryOrderAndHasNoHoles)
{
    const SearchSnapshot snapshot = Library(300);
    const SearchOutcome single = RunAll(snapshot, 1);
    const SearchOutcome parallel = RunAll(snapshot, 4);
    EXPECT_EQ(parallel.rated, 300);
    EXPECT_EQ(parallel.results, single.results);

    // A stop during a parallel run keeps a run of rated formulas from the first.
    SearchControl control;
    control.afterFormula = [&](int formula) {
        if (formula >= 50)
            control.requestStop();
    };
    const SearchOutcome stopped = RunFormulaSearch(snapshot, control, 4);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_GE(stopped.rated, 1);
    EXPECT_LT(stopped.rated, 300);
    const SearchResults prefix(single.results.begin(),
                               std::find_if(single.results.begin(), single.results.end(), [&](const SearchResult& r) {
                                   auto at = std::find(snapshot.formulas.begin(), snapshot.formulas.end(), r.formula);
                                   return at - snapshot.formulas.begin() >= stopped.rated;
                               }));
    EXPECT_EQ(stopped.results, prefix);
}

// For every play the search counts the 中 and 挂 lines its plan box shows for the same
// formula and settings.
TEST(FormulaRating, EqualsThePlanBoxOfEveryPlay)
{
    DrawRows rows;
    std::uint32_t seed = 12345;
    for (int i = 90; i >= 1; --i) {
        std::string digits;
        for (int k = 0; k < 5; ++k) {
            seed = seed * 1103515245u + 12345u;
            digits += static_cast<char>('0' + (seed >> 16) % 10);
        }
        rows.push_back({std::to_string(180000 + i), digits});
    }
    const SettingsMirror mirror;
    for (const char* formula : {"A*B+C-D/E", "sin(A)*L+M", "(G+H)*N/J"}) {
        for (const Play& play : PlayTable()) {
            const std::string periods = "3";
            const std::string codes = std::to_string(play.defaultCodeIndex + 1);
            SearchSnapshot snapshot;
            snapshot.play = &play;
            snapshot.draws = rows;
            snapshot.startPeriod = "180011";
            snapshot.periodsText = periods;
            snapshot.codesText = codes;
            const FormulaRating rating = Rate(snapshot, formula);

            const PlanInputs inputs{rows, snapshot.startPeriod, mirror, 3, play.defaultCodeIndex + 1, formula, false, {}};
            const PlanResult plan = ComputePlan(play, inputs);
            ASSERT_TRUE(plan.boxChanged) << play.name;
            int hits = 0, misses = 0;
            const std::string_view box = plan.boxText;
            for (std::size_t begin = 0, end; (end = box.find("\r\n", begin)) != std::string_view::npos; begin = end + 2) {
                const std::string_view line = box.substr(begin, end - begin);
                hits += line.ends_with(mirror.hit);
                misses += line.ends_with(mirror.miss);
            }
            EXPECT_EQ(rating, (FormulaRating{hits, misses})) << play.name << " " << formula;
            EXPECT_GT(hits + misses, 10) << play.name;
        }
    }
}

}  // namespace
}  // namespace karovi
