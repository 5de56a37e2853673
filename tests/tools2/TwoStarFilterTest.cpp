/*
 * Tests the two-star filter on the full list of the 100 pairs 00 to 99. It covers each rule box,
 * the shapes, the junk rows and singles, the digit kills, the digit-count filters, the base list
 * and one combined run. Most checks compare the surviving pairs as a set, read by this file's own
 * whitespace splitting, with the set a predicate gives over all 100 pairs. Rule boxes are found by
 * name through TwoStarRuleGroups, so the tests follow the same group table the filter uses.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools2/TwoStarFilter.h"

namespace karovi {
namespace {

// Two-character text of a pair from 0 to 99, tens digit first: 7 gives "07".
std::string PairText(int pair) { return {char('0' + pair / 10), char('0' + pair % 10)}; }

// The pairs of a list text, read independently of the program's own splitting.
std::vector<std::string> Pairs(const std::string& list)
{
    // Stream extraction splits on any run of blanks, tabs or newlines, so trailing or doubled
    // separators add no empty pieces.
    std::istringstream in(list);
    std::vector<std::string> pairs;
    for (std::string piece; in >> piece;)
        pairs.push_back(piece);
    return pairs;
}

// The full list after the rules in `settings`, as the pairs that remain.
std::set<std::string> Survivors(const TwoStarSettings& settings)
{
    // A set ignores order and separators; byte-exact list texts are checked in the
    // TwoStarFilterTest cases.
    const std::vector<std::string> pairs = Pairs(RunTwoStarFilter(settings).finalList);
    return {pairs.begin(), pairs.end()};
}

// Every pair from 00 to 99 whose tens and units digits pass test.
std::set<std::string> PairsWhere(const std::function<bool(int, int)>& test)
{
    std::set<std::string> pairs;
    for (int pair = 0; pair < 100; ++pair)
        if (test(pair / 10, pair % 10))
            pairs.insert(PairText(pair));
    return pairs;
}

// Ticks the box named `box` in the settings; false when no rule group has it.
bool Tick(TwoStarSettings& settings, std::string_view box)
{
    // Searches the groups in order and ticks the first rule whose box matches, by group id and
    // index within the group.
    for (const TwoStarRuleGroup& group : TwoStarRuleGroups())
        for (std::size_t i = 0; i < group.rules.size(); ++i)
            if (group.rules[i].box == box) {
                settings.tick(group.id, static_cast<int>(i));
                return true;
            }
    return false;
}

// Used for the sum boxes, whose names end in two digits: sum 7 is "选择框_和值07".
std::string Digits2(int n) { return PairText(n); }

bool Big(int d) { return d >= 5; }
bool Odd(int d) { return d % 2 == 1; }
// The other five digits, 0 4 6 8 9, form the composite group used below.
bool PrimeGroup(int d) { return d == 1 || d == 2 || d == 3 || d == 5 || d == 7; }  // 1 counts as 质

// box is the checkbox name and kills is the predicate for the pairs it should remove.
// pairsOfTheFullList is the expected size of that set, checked against the predicate so that the
// table and the predicate cannot drift apart.
struct RuleCase {
    std::string box;
    std::function<bool(int, int)> kills;
    int pairsOfTheFullList;
};

std::vector<RuleCase> EveryRule()
{
    std::vector<RuleCase> cases;
    // Remainder 0 has four digits (0 3 6 9) and remainders 1 and 2 have three each. So 路00 kills
    // 4×4=16 pairs, 路01 kills 4×3=12 and 路12 kills 3×3=9.
    const int roadCounts[3][3] = {{16, 12, 12}, {12, 9, 9}, {12, 9, 9}};
    for (int r = 0; r < 3; ++r)
        for (int s = 0; s < 3; ++s)
            cases.push_back({"选择框_路" + std::to_string(r) + std::to_string(s),
                             [r, s](int t, int u) { return t % 3 == r && u % 3 == s; }, roadCounts[r][s]});
    // Builds a pair predicate from one test on the tens digit and one on the units digit.
    const auto both = [](std::function<bool(int)> first, std::function<bool(int)> second) {
        return [first, second](int t, int u) { return first(t) && second(u); };
    };
    const std::function<bool(int)> big = Big, small = [](int d) { return !Big(d); };
    const std::function<bool(int)> odd = Odd, even = [](int d) { return !Odd(d); };
    const std::function<bool(int)> prime = PrimeGroup, composite = [](int d) { return !PrimeGroup(d); };
    // Each of these digit groups holds five digits (big 5-9, small 0-4, five odd, five even, the
    // five prime-group digits), so each box kills 5×5=25 pairs.
    cases.push_back({"选择框_大大", both(big, big), 25});
    cases.push_back({"选择框_大小", both(big, small), 25});
    cases.push_back({"选择框_小大", both(small, big), 25});
    cases.push_back({"选择框_小小", both(small, small), 25});
    cases.push_back({"选择框_单单", both(odd, odd), 25});
    cases.push_back({"选择框_单双", both(odd, even), 25});
    cases.push_back({"选择框_双单", both(even, odd), 25});
    cases.push_back({"选择框_双双", both(even, even), 25});
    cases.push_back({"选择框_质质", both(prime, prime), 25});
    cases.push_back({"选择框_质合", both(prime, composite), 25});
    cases.push_back({"选择框_合合", both(composite, composite), 25});
    cases.push_back({"选择框_合质", both(composite, prime), 25});
    // Span k=0 is the ten doubles. For k>0 there are 2×(10-k) pairs, so k=1 gives 18 and k=9 gives
    // only 09 and 90.
    const int spanCounts[] = {10, 18, 16, 14, 12, 10, 8, 6, 4, 2};
    for (int k = 0; k < 10; ++k) {
        cases.push_back({"选择框_杀跨度" + std::to_string(k), [k](int t, int u) { return std::abs(t - u) == k; },
                         spanCounts[k]});
        // For each tens digit exactly one units digit gives the tail k, so every tail box kills 10
        // pairs.
        cases.push_back({"选择框_杀合尾" + std::to_string(k), [k](int t, int u) { return (t + u) % 10 == k; }, 10});
    }
    // Sum s has s+1 pairs up to 9 and 19-s above: s=0 kills only 00, s=9 kills ten, s=18 kills
    // only 99.
    for (int s = 0; s <= 18; ++s)
        cases.push_back({"选择框_和值" + Digits2(s), [s](int t, int u) { return t + u == s; }, s <= 9 ? s + 1 : 19 - s});
    return cases;
}

// The box count over all groups must equal the cases here plus the five shapes, so a box added to
// the groups without a case here fails this test. Each box is then ticked alone and must leave
// exactly the pairs its predicate spares.
TEST(TwoStarRulesTest, EachBoxKillsExactlyItsPairsOfTheFullList)
{
    const std::vector<RuleCase> cases = EveryRule();
    int boxes = 0;
    for (const TwoStarRuleGroup& group : TwoStarRuleGroups())
        boxes += static_cast<int>(group.rules.size());
    EXPECT_EQ(boxes, static_cast<int>(cases.size()) + 5);  // and the five shapes below
    for (const RuleCase& c : cases) {
        TwoStarSettings settings;
        ASSERT_TRUE(Tick(settings, c.box)) << c.box;
        const std::set<std::string> killed = PairsWhere(c.kills);
        EXPECT_EQ(static_cast<int>(killed.size()), c.pairsOfTheFullList) << c.box;
        EXPECT_EQ(Survivors(settings), PairsWhere([&](int t, int u) { return !c.kills(t, u); })) << c.box;
    }
}

// The five shape lists must not overlap. Together they cover all 100 pairs (10+18+54+10+8), so
// every pair belongs to exactly one shape.
TEST(TwoStarRulesTest, ShapesKillTheirListedPairs)
{
    const struct {
        const char* box;
        const char* pairs;
    } shapes[] = {
        {"选择框_对子", "00 11 22 33 44 55 66 77 88 99"},
        {"选择框_连号", "01 10 12 21 23 32 34 43 45 54 56 65 67 76 78 87 89 98"},
        {"选择框_杂号", "02 03 04 07 08 09 13 14 15 18 19 20 24 25 26 29 30 31 35 36 37 40 41 42 46 47 48 51 52 53 "
                        "57 58 59 62 63 64 68 69 70 73 74 75 79 80 81 84 85 86 90 91 92 95 96 97"},
        {"选择框_假对", "05 16 27 38 49 50 61 72 83 94"},
        {"选择框_假连", "06 17 28 39 60 71 82 93"},
    };
    std::set<std::string> everyShape;
    for (const auto& shape : shapes) {
        TwoStarSettings settings;
        ASSERT_TRUE(Tick(settings, shape.box)) << shape.box;
        const std::vector<std::string> listed = Pairs(shape.pairs);
        std::set<std::string> expected = PairsWhere([](int, int) { return true; });
        for (const std::string& pair : listed) {
            expected.erase(pair);
            // insert reports false when an earlier shape already listed the pair.
            EXPECT_TRUE(everyShape.insert(pair).second) << pair << " is in two shapes";
        }
        EXPECT_EQ(Survivors(settings), expected) << shape.box;
    }
    EXPECT_EQ(everyShape.size(), 100u);
}

// A junk row kills every pair whose tens digit is among its tens text and whose units digit is
// among its units text. Non-digits are skipped and an empty side kills nothing. For example, "9,8"
// with "0" kills 80 and 90, and "33" with "a1" kills only 31.
TEST(TwoStarRulesTest, JunkRowsKillTheirDigitGrid)
{
    const struct {
        int row;
        const char* tens;
        const char* units;
        const char* killed;
    } cases[] = {
        {0, "9", "9", "99"},
        {0, "9,8", "0", "80 90"},
        {0, "12", "", ""},
        {2, "", "34", ""},
        {1, ",", ",", ""},
        {2, "33", "a1", "31"},
    };
    for (const auto& c : cases) {
        TwoStarSettings settings;
        // Only the row given in the case is set; the other two rows stay empty.
        settings.junkRows[static_cast<std::size_t>(c.row)] = {c.tens, c.units};
        std::set<std::string> expected = PairsWhere([](int, int) { return true; });
        for (const std::string& pair : Pairs(c.killed))
            expected.erase(pair);
        EXPECT_EQ(Survivors(settings), expected) << c.tens << "|" << c.units;
    }
    TwoStarSettings all;
    // All ten digits on both sides cover the whole 10×10 grid, so nothing is left.
    all.junkRows[1] = {"0123456789", "9876543210"};
    EXPECT_EQ(RunTwoStarFilter(all).finalList, "");
}

// Every pair shown in the junk singles text is removed from the full list.
TEST(TwoStarRulesTest, JunkSinglesKillThePairsTheirBoxShows)
{
    TwoStarSettings settings;
    settings.junkSingles = "99 07 ";
    std::set<std::string> expected = PairsWhere([](int, int) { return true; });
    expected.erase("99");
    expected.erase("07");
    EXPECT_EQ(Survivors(settings), expected);

    // A text the box has not cleaned yet kills what cleaning would show: "5" nothing, "123" 12 and 23.
    settings.junkSingles = "99,5\r\n123";
    // 07 has left the text, so it survives again.
    expected.insert("07");
    expected.erase("12");
    expected.erase("23");
    EXPECT_EQ(Survivors(settings), expected);
}

// With default settings, the start list, the list after kills and the final list are all the full
// list. Pairs are joined by single blanks with no blank at the end. The count is 100.
TEST(TwoStarFilterTest, NothingSetGivesTheFullListByteForByte)
{
    const TwoStarResult result = RunTwoStarFilter({});
    std::string full;
    for (int pair = 0; pair < 100; ++pair)
        full += (pair ? " " : "") + PairText(pair);
    EXPECT_EQ(result.startList, full);
    EXPECT_EQ(result.afterKills, full);
    EXPECT_EQ(result.finalList, full);
    EXPECT_EQ(result.count, 100u);
    EXPECT_EQ(result.countText, "剩余100组！");
    EXPECT_EQ(RunTwoStarFilter({}).finalList, full);  // a second run gives the same
}

// 路01 kills the 12 pairs with tens remainder 0 and units remainder 1, leaving 88. 97 goes, but 98
// and 99 stay, so the list still ends as the full list does, without a closing blank.
TEST(TwoStarFilterTest, KillsKeepTheEndOfTheListAsTheyFindIt)
{
    TwoStarSettings road;
    ASSERT_TRUE(Tick(road, "选择框_路01"));
    const TwoStarResult roadResult = RunTwoStarFilter(road);
    EXPECT_EQ(roadResult.count, 88u);
    EXPECT_TRUE(roadResult.finalList.ends_with("96 98 99")) << roadResult.finalList;

    // The last pair of a list without a closing blank goes too, and the blank before it stays.
    TwoStarSettings nines;
    // Tens 9 removes 90 to 99, leaving 90 pairs that now end "89 " with no doubled blank where the
    // removed pairs were.
    nines.digitKills.toggle(PairPosition::Tens, 9);
    const TwoStarResult ninesResult = RunTwoStarFilter(nines);
    EXPECT_EQ(ninesResult.count, 90u);
    EXPECT_TRUE(ninesResult.finalList.ends_with(" 88 89 ")) << ninesResult.finalList;
    EXPECT_EQ(ninesResult.finalList.find("  "), std::string::npos);

    // The base list "05 17" loses 17 to the units kill. Adding tens 0 removes 05 too.
    TwoStarSettings last;
    last.useBase = true;
    last.baseList = "05 17";
    last.digitKills.toggle(PairPosition::Units, 7);
    EXPECT_EQ(RunTwoStarFilter(last).finalList, "05 ");
    last.digitKills.toggle(PairPosition::Tens, 0);
    EXPECT_EQ(RunTwoStarFilter(last).finalList, "");
}

// A DigitCountFilter holds digits and three flags that keep pairs with 0, 1 or 2 of their two
// digits among those digits. Each digit position counts once, so "55" with only the 2-hit flag
// keeps just 55.
TEST(TwoStarFilterTest, DigitFiltersKeepPairsByHowManyOfTheirDigitsAreListed)
{
    const auto run = [](DigitCountFilter kill, DigitCountFilter banker) {
        TwoStarSettings settings;
        settings.kill = std::move(kill);
        settings.banker = std::move(banker);
        return RunTwoStarFilter(settings);
    };
    const DigitCountFilter none{};
    // As the window ticks them: 杀码 keeps 0 hits, 胆码 keeps 1 and 2 hits.
    const auto kill = [](const char* digits) { return DigitCountFilter{digits, {true, false, false}}; };
    const auto banker = [](const char* digits) { return DigitCountFilter{digits, {false, true, true}}; };

    const TwoStarResult five = run(kill("5"), none);
    // Pairs without a 5: 9×9=81. Each pair is written as two digits and a blank, so the text is
    // 243 characters.
    EXPECT_EQ(five.count, 81u);
    EXPECT_EQ(five.finalList.size(), 81u * 3);
    EXPECT_EQ(five.finalList.find('5'), std::string::npos);
    EXPECT_EQ(five.countText, "剩余81组！");
    // Exactly one 5: 10+10-2 = 18 pairs.
    EXPECT_EQ(run({"5", {false, true, false}}, none).count, 18u);
    EXPECT_EQ(run({"55", {false, false, true}}, none).finalList, "55 ");

    EXPECT_EQ(run(kill("0123456789"), none).finalList, "");
    EXPECT_EQ(run(kill("0123456789"), none).countText, "剩余0组！");

    const TwoStarResult bankers = run(none, banker("12"));
    // Pairs with a 1 or a 2: 100 minus the 8×8=64 pairs with neither.
    EXPECT_EQ(bankers.count, 36u);
    for (const std::string& pair : Pairs(bankers.finalList))
        EXPECT_NE(pair.find_first_of("12"), std::string::npos) << pair;

    // The kill filter keeps only pairs without a 1 and the banker filter keeps only pairs with
    // one, so nothing passes both.
    EXPECT_EQ(run(kill("1"), banker("1")).count, 0u);

    // A comma is no digit: the kill filter keeps everything (rewritten with closing blanks),
    // the banker filter keeps nothing.
    const TwoStarResult comma = run(kill(","), none);
    EXPECT_EQ(comma.count, 100u);
    EXPECT_TRUE(comma.finalList.ends_with("98 99 "));
    EXPECT_EQ(run(none, banker(",")).count, 0u);

    // An empty filter passes the list whatever its boxes say.
    EXPECT_EQ(run({"", {false, false, false}}, {"", {false, false, false}}).count, 100u);
}

// With useBase the base list replaces the full list as the start. An empty base list then gives an
// empty result and the count 0, not the full list.
TEST(TwoStarFilterTest, BaseListStartsTheRun)
{
    TwoStarSettings settings;
    settings.useBase = true;
    settings.baseList = "07 42 93 ";
    TwoStarResult result = RunTwoStarFilter(settings);
    EXPECT_EQ(result.startList, "07 42 93 ");
    EXPECT_EQ(result.finalList, "07 42 93 ");
    EXPECT_EQ(result.countText, "剩余3组！");

    settings.baseList.clear();
    result = RunTwoStarFilter(settings);
    EXPECT_EQ(result.finalList, "");
    EXPECT_EQ(result.countText, "剩余0组！");
}

// Five kinds of rule in one run; the window test repeats these settings through the controls and
// expects the same 19 pairs.
TEST(TwoStarFilterTest, CombinedRulesGiveTheWorkedResult)
{
    TwoStarSettings settings;
    settings.kill = {"05", {true, false, false}};
    ASSERT_TRUE(Tick(settings, "选择框_路00"));
    ASSERT_TRUE(Tick(settings, "选择框_对子"));
    ASSERT_TRUE(Tick(settings, "选择框_杀合尾8"));
    settings.digitKills.toggle(PairPosition::Tens, 9);
    settings.banker = {"37", {false, true, true}};
    const TwoStarResult result = RunTwoStarFilter(settings);
    EXPECT_EQ(result.finalList, "13 23 27 31 32 34 37 38 43 47 67 72 73 74 76 78 79 83 87 ");
    EXPECT_EQ(result.countText, "剩余19组！");
}

// toggle flips one digit of one row and clear empties a single row.
TEST(TwoStarDigitKillsTest, TogglesAndClearsOneRowAtATime)
{
    TwoStarDigitKills kills;
    kills.toggle(PairPosition::Tens, 5);
    EXPECT_TRUE(kills.killed(PairPosition::Tens, 5));
    kills.toggle(PairPosition::Tens, 5);
    EXPECT_FALSE(kills.killed(PairPosition::Tens, 5));
    EXPECT_FALSE(kills.any());

    kills.toggle(PairPosition::Tens, 3);
    kills.toggle(PairPosition::Units, 3);
    // Tens 3 and units 3 together kill 10+10-1 = 19 pairs, with 33 counted once.
    EXPECT_EQ(kills.pairs().size(), 19);
    kills.clear(PairPosition::Tens);
    EXPECT_FALSE(kills.killed(PairPosition::Tens, 3));
    EXPECT_TRUE(kills.killed(PairPosition::Units, 3));
    // Only units 3 remains, the grid of every tens digit (bits 0 to 9) with units digit 3: the ten
    // pairs 03 to 93.
    EXPECT_EQ(kills.pairs(), PairSet::Grid(0x3FF, 1u << 3));
}

}  // namespace
}  // namespace karovi
