/*
 * Checks each stage function of the three-star filter on its own, mostly by running it over
 * NumberList::All(3). The survivors are compared, in order, with the numbers that a reference rule
 * accepts. The rules are rebuilt from digit characters by small helpers such as Digit, SpanOf,
 * HoldsPair and PatternOf. Pick turns a digit string into a DigitChoice, and ExpectCases drives a
 * list of StageCase entries. Short hand-built lists with repeats show which copies go and in what
 * order survivors come out. Stages 11 to 16 are reached through their places in ThreeStarStages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "common/NumberList.h"
#include "tools3/FilterChain.h"
#include "tools3/FilterStages.h"

// Each stage runs over all 1,000 numbers and is held against a rule written here from the
// digit characters of each number, and against the counts worked out by hand.

namespace karovi {
namespace {

using Stage = void (*)(NumberList&, const ThreeStarSettings&);
// Whether a number, given as its three digit characters, stays.
using Stays = std::function<bool(const std::string& digits)>;

// Position 0 is the hundreds (百) digit and 2 the units (个) digit, matching positionKills and the
// pair boxes.
int Digit(const std::string& digits, int position)
{
    return digits[static_cast<std::size_t>(position)] - '0';
}

bool Holds(std::string_view text, char c)
{
    return text.find(c) != std::string_view::npos;
}

// The last character of a value written in decimal.
char LastCharacter(int value)
{
    // For a negative value this is still its last digit, so -3 and 3 both end in '3'.
    return std::to_string(value).back();
}

std::vector<Number> Where(const Stays& stays)
{
    // Walks 0 to 999 upward, so the comparison in ExpectCases also requires a stage to leave the
    // full list in ascending order.
    std::vector<Number> out;
    for (int n = 0; n < 1000; ++n)
        if (stays(NumberText(static_cast<Number>(n), 3)))
            out.push_back(static_cast<Number>(n));
    return out;
}

std::vector<Number> RunOnAll(Stage stage, const ThreeStarSettings& settings)
{
    // A fresh full list for each call keeps cases from seeing each other's kills.
    NumberList list = NumberList::All(3);
    stage(list, settings);
    return list.numbers();
}

// One check of a stage. choose edits the default settings, stays is the independent rule, and
// remaining is the hand-worked survivor count, which catches a stage and a rule that are wrong in
// the same way.
struct StageCase {
    const char* name;
    std::function<void(ThreeStarSettings&)> choose;
    Stays stays;
    int remaining;
};

void ExpectCases(Stage stage, const std::vector<StageCase>& cases)
{
    for (const StageCase& c : cases) {
        // Every case starts from default-constructed settings, so only what choose sets is in
        // force.
        ThreeStarSettings settings;
        c.choose(settings);
        const std::vector<Number> result = RunOnAll(stage, settings);
        EXPECT_EQ(result, Where(c.stays)) << c.name;
        EXPECT_EQ(static_cast<int>(result.size()), c.remaining) << c.name;
    }
}

DigitChoice Pick(std::string_view digits)
{
    // Only the characters '0' to '9' may be passed; each marks its own slot among the ten.
    DigitChoice choice{};
    for (char c : digits)
        choice[static_cast<std::size_t>(c - '0')] = true;
    return choice;
}

// How many different digits of the number the text holds.
int PickedCount(const std::string& digits, std::string_view picked)
{
    // Repeated digits are merged first. For 112 the count is 2 with "12" picked and 1 with "1"
    // picked.
    std::string distinct = digits;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    return static_cast<int>(std::count_if(distinct.begin(), distinct.end(), [&](char c) { return Holds(picked, c); }));
}

TEST(DigitSetFilters, KeepByTheCountOfPickedDigits)
{
    struct Counts {
        const char* picked;
        int remaining[4];
    };
    // Worked for "12": numbers with no 1 or 2 number 8³ = 512; both digits appear in 1000 − 729 −
    // 729 + 512 = 54; the other 434 hold one. For "123", 7³ = 343 hold none and 3! = 6 hold all
    // three. Picking all ten digits counts distinct digits: 10, 270 and 720.
    const Counts table[] = {
        {"12", {512, 434, 54, 0}},
        {"123", {343, 507, 144, 6}},
        {"0123456789", {0, 10, 270, 720}},
    };
    // Both banker sets run through the same table and must behave alike.
    for (int set = 0; set < 2; ++set) {
        Stage stage = set == 0 ? FilterDigitSetOne : FilterDigitSetTwo;
        std::vector<StageCase> cases;
        for (const Counts& row : table) {
            for (std::size_t k = 0; k < 4; ++k) {
                std::string picked = row.picked;
                cases.push_back({row.picked,
                                 [=](ThreeStarSettings& s) {
                                     BankerDigits& digits = set == 0 ? s.bankerSetOne : s.bankerSetTwo;
                                     digits.digits = Pick(picked);
                                     digits.keepCounts[k] = true;
                                 },
                                 [=](const std::string& d) { return PickedCount(d, picked) == static_cast<int>(k); },
                                 row.remaining[k]});
            }
        }
        // With no digit picked every number stays, even though the box for count 2 is unticked.
        cases.push_back({"nothing picked, every box ticked",
                         [=](ThreeStarSettings& s) { (set == 0 ? s.bankerSetOne : s.bankerSetTwo).keepCounts = {true, true, false, true}; },
                         [](const std::string&) { return true; }, 1000});
        // A pick with no count box ticked keeps nothing.
        cases.push_back({"picked, no box", [=](ThreeStarSettings& s) { (set == 0 ? s.bankerSetOne : s.bankerSetTwo).digits = Pick("5"); },
                         [](const std::string&) { return false; }, 0});
        cases.push_back({"picked, every box",
                         [=](ThreeStarSettings& s) {
                             BankerDigits& digits = set == 0 ? s.bankerSetOne : s.bankerSetTwo;
                             digits.digits = Pick("5");
                             digits.keepCounts = {true, true, true, true};
                         },
                         [](const std::string&) { return true; }, 1000});
        ExpectCases(stage, cases);
    }
}

TEST(DigitSetFilters, OnePickedDigitCountsOnceHoweverOftenItStands)
{
    ThreeStarSettings settings;
    settings.bankerSetOne.digits = Pick("1");
    settings.bankerSetOne.keepCounts[1] = true;
    const std::vector<Number> kept = RunOnAll(FilterDigitSetOne, settings);
    // 111, 113 and 011 hold the picked 1 more than once yet count as one picked digit, so box 1
    // keeps them; 234 holds none.
    for (Number n : {111, 113, 131, 11, 123})
        EXPECT_TRUE(std::ranges::find(kept, n) != kept.end()) << n;
    EXPECT_TRUE(std::ranges::find(kept, 234) == kept.end());
}

std::string TextOf(const NumberList& list)
{
    return list.text();
}

TEST(DigitSetFilters, AtLeastTwoPickedDrawsFromTheShapeListsInTheirOrder)
{
    ThreeStarSettings settings;
    settings.atLeastTwoBankers = true;
    settings.bankerSetOne.keepCounts = {true, true, true, true};  // the count boxes play no part
    NumberList list = NumberList::All(3);
    FilterDigitSetOne(list, settings);
    EXPECT_TRUE(list.empty()) << "no digit picked";

    settings.bankerSetOne.digits = Pick("1");
    list = NumberList::All(3);
    FilterDigitSetOne(list, settings);
    // With 1 picked, 27 numbers have two 1s and another digit, 27 have one 1 and another digit
    // twice, and 111 is added, giving 55.
    EXPECT_EQ(list.count(), 55);
    EXPECT_TRUE(TextOf(list).starts_with("001 010 011 100 101 110 112 113 "));
    EXPECT_TRUE(TextOf(list).ends_with(" 911 919 991 111 "));

    settings.bankerSetOne.digits = Pick("12");
    list = NumberList::All(3);
    FilterDigitSetOne(list, settings);
    // With 12 picked, 8 third digits × 6 orders = 48 all-different numbers hold both 1 and 2. Then
    // come 102 pair-shaped numbers holding a 1 or a 2, plus 111 and 222, giving 152.
    EXPECT_EQ(list.count(), 152);
    for (int i = 0; i < 152; ++i) {
        const std::string d = NumberText(list.numbers()[static_cast<std::size_t>(i)], 3);
        const bool allDifferent = d[0] != d[1] && d[0] != d[2] && d[1] != d[2];
        // The all-different numbers come first, which the loop checks by position.
        EXPECT_EQ(allDifferent, i < 48) << d;
        EXPECT_GE(PickedCount(d, "12"), allDifferent ? 2 : 1) << d;
    }
}

TEST(DigitSetFilters, AtLeastTwoPickedKeepsOnlyNumbersOfTheUsersBaseList)
{
    ThreeStarSettings settings;
    settings.atLeastTwoBankers = true;
    settings.bankerSetOne.digits = Pick("12");
    NumberList list(3, {345, 111, 211, 123, 456, 121, 112, 124});
    FilterDigitSetOne(list, settings);
    // Survivors follow the shape lists' order, not the input order, and 345 and 456 drop out.
    EXPECT_EQ(list.text(), "123 124 112 121 211 111 ");
}

TEST(PositionKills, RowsOfDigitLabels)
{
    ExpectCases(KillPositionsAndPairValues,
                {
                    {"百 3", [](ThreeStarSettings& s) { s.positionKills[0] = Pick("3"); },
                     [](const std::string& d) { return d[0] != '3'; }, 900},
                    {"个 05", [](ThreeStarSettings& s) { s.positionKills[2] = Pick("05"); },
                     [](const std::string& d) { return d[2] != '0' && d[2] != '5'; }, 800},
                    {"百 3 and 十 3",
                     [](ThreeStarSettings& s) {
                         // Kills on two positions combine: 9 × 9 × 10 = 810 numbers survive.
                         s.positionKills[0] = Pick("3");
                         s.positionKills[1] = Pick("3");
                     },
                     [](const std::string& d) { return d[0] != '3' && d[1] != '3'; }, 810},
                    {"a whole row", [](ThreeStarSettings& s) { s.positionKills[1] = Pick("0123456789"); },
                     [](const std::string&) { return false; }, 0},
                    {"nothing", [](ThreeStarSettings&) {}, [](const std::string&) { return true; }, 1000},
                });
}

// The value of each 杀两码综合 box, in the order of PairValue, from the digit characters.
int ValueOf(const std::string& d, int box)
{
    const int a = Digit(d, 0), b = Digit(d, 1), c = Digit(d, 2);
    auto units = [](int value) { return LastCharacter(value) - '0'; };
    // Box 6 sums the last digits of the three pair sums, box 7 sums the three absolute
    // differences, and box 8 adds a to the last digits of 2b and 3c.
    const int values[kPairValueCount] = {
        a - b, a - c, b - c, a + b, a + c, b + c,
        units(a + b) + units(b + c) + units(a + c),
        std::abs(a - b) + std::abs(b - c) + std::abs(a - c),
        a + units(2 * b) + units(3 * c),
    };
    return values[box];
}

TEST(PairValueKills, EachBoxAndDigitOverTheFullList)
{
    // Numbers killed by one digit d = 0..9 typed alone into a box.
    const int differences[10] = {100, 180, 160, 140, 120, 100, 80, 60, 40, 20};
    // Differences are read by their last character, so 1 kills |a−b| = 1 (18 ordered pairs × 10 =
    // 180) and 0 kills a = b (100). Each last digit of a pair sum occurs for exactly 100 numbers.
    const int sums[10] = {100, 100, 100, 100, 100, 100, 100, 100, 100, 100};
    // Box 6 is congruent to 2(a+b+c) modulo 10, so its last digit is always even and odd digits
    // kill nothing.
    const int tailSumTotal[10] = {200, 0, 200, 0, 200, 0, 200, 0, 200, 0};
    // Box 7 is twice the span, so it is again even. Spans 0 and 5 both end in 0, which gives 10 +
    // 150 = 160.
    const int diffTotal[10] = {160, 0, 198, 0, 222, 0, 222, 0, 198, 0};
    const int* killed[kPairValueCount] = {differences, differences, differences, sums, sums, sums,
                                          tailSumTotal, diffTotal, sums};
    std::vector<StageCase> cases;
    for (int box = 0; box < kPairValueCount; ++box) {
        for (int digit = 0; digit < 10; ++digit) {
            const char typed = static_cast<char>('0' + digit);
            cases.push_back({"box and digit",
                             [=](ThreeStarSettings& s) { s.pairValueKills[static_cast<std::size_t>(box)] = std::string(1, typed); },
                             [=](const std::string& d) { return LastCharacter(ValueOf(d, box)) != typed; },
                             1000 - killed[box][digit]});
        }
        cases.push_back({"all ten digits",
                         [=](ThreeStarSettings& s) { s.pairValueKills[static_cast<std::size_t>(box)] = "0123456789"; },
                         [](const std::string&) { return false; }, 0});
    }
    ExpectCases(KillPositionsAndPairValues, cases);
}

TEST(PairValueKills, TestedDigitsOf358AndTextsWithoutDigits)
{
    // For 358 the box values are −2, −5, −3, 8, 11, 13, 8+3+1 = 12, 2+3+5 = 10 and 3+0+4 = 7. Each
    // tested digit is the last character of its box's value.
    const char tested[kPairValueCount] = {'2', '5', '3', '8', '1', '3', '2', '0', '7'};
    for (std::size_t box = 0; box < kPairValueCount; ++box) {
        ThreeStarSettings settings;
        settings.pairValueKills[box] = std::string(1, tested[box]);
        NumberList list(3, {358});
        KillPositionsAndPairValues(list, settings);
        EXPECT_TRUE(list.empty()) << box;
    }

    ThreeStarSettings spaced, plain, noDigits;
    // Blanks, commas and other non-digits are skipped, so a box with no digits kills nothing.
    spaced.pairValueKills[3] = "0, 2 5";
    plain.pairValueKills[3] = "025";
    noDigits.pairValueKills[3] = "a,b 大";
    EXPECT_EQ(RunOnAll(KillPositionsAndPairValues, spaced), RunOnAll(KillPositionsAndPairValues, plain));
    EXPECT_EQ(RunOnAll(KillPositionsAndPairValues, noDigits).size(), 1000u);
}

int SumOf(const std::string& d)
{
    return Digit(d, 0) + Digit(d, 1) + Digit(d, 2);
}

int SpanOf(const std::string& d)
{
    // The characters are compared directly; their difference equals the difference of their
    // digits.
    const auto [low, high] = std::minmax_element(d.begin(), d.end());
    return *high - *low;
}

TEST(TailAndSpanKills, OverTheFullList)
{
    // Span 0 holds the ten triples. Span k ≥ 1 has 10 − k choices of lowest digit times 6k
    // arrangements; for example, k = 1 gives 9 × 6 = 54.
    const int spanSizes[10] = {10, 54, 96, 126, 144, 150, 144, 126, 96, 54};
    std::vector<StageCase> cases;
    for (int k = 0; k < 10; ++k) {
        const char digit = static_cast<char>('0' + k);
        // Each last digit of the sum covers exactly 100 numbers.
        cases.push_back({"tail", [=](ThreeStarSettings& s) { s.sumTailKills[static_cast<std::size_t>(k)] = true; },
                         [=](const std::string& d) { return LastCharacter(SumOf(d)) != digit; }, 900});
        cases.push_back({"span", [=](ThreeStarSettings& s) { s.spanKills[static_cast<std::size_t>(k)] = true; },
                         [=](const std::string& d) { return SpanOf(d) != k; }, 1000 - spanSizes[k]});
    }
    // Only 000 has both sum tail 0 and span 0, so 100 + 10 − 1 = 109 go, leaving 891.
    cases.push_back({"tail 0 and span 0",
                     [](ThreeStarSettings& s) {
                         s.sumTailKills[0] = true;
                         s.spanKills[0] = true;
                     },
                     [](const std::string& d) { return SumOf(d) % 10 != 0 && SpanOf(d) != 0; }, 891});
    cases.push_back({"every tail", [](ThreeStarSettings& s) { s.sumTailKills = Pick("0123456789"); },
                     [](const std::string&) { return false; }, 0});
    cases.push_back({"every span", [](ThreeStarSettings& s) { s.spanKills = Pick("0123456789"); },
                     [](const std::string&) { return false; }, 0});
    ExpectCases(KillSumTailsAndSpans, cases);
}

TEST(SumKills, OverTheFullList)
{
    // Numbers per sum from 0 to 27; they add up to 1,000 and mirror around 13.5.
    const int perSum[28] = {1, 3, 6, 10, 15, 21, 28, 36, 45, 55, 63, 69, 73, 75,
                            75, 73, 69, 63, 55, 45, 36, 28, 21, 15, 10, 6, 3, 1};
    std::vector<StageCase> cases;
    for (int sum = 0; sum < 28; ++sum)
        cases.push_back({"one sum", [=](ThreeStarSettings& s) { s.sumKills[static_cast<std::size_t>(sum)] = true; },
                         [=](const std::string& d) { return SumOf(d) != sum; }, 1000 - perSum[sum]});
    cases.push_back({"every sum", [](ThreeStarSettings& s) { s.sumKills.fill(true); },
                     [](const std::string&) { return false; }, 0});
    ExpectCases(KillSums, cases);
}

TEST(SumKills, EveryCopyOfANumberGoes)
{
    ThreeStarSettings settings;
    settings.sumKills[6] = true;
    // Both copies of 123 and also 600 sum to 6 and go; the survivors keep their order.
    NumberList list(3, {123, 5, 123, 600, 7});
    KillSums(list, settings);
    EXPECT_EQ(list.text(), "005 007 ");
}

bool AllIn(const std::string& d, std::string_view digits)
{
    return std::ranges::all_of(d, [&](char c) { return Holds(digits, c); });
}

bool IsStraight(const std::string& d)
{
    std::string sorted = d;
    std::sort(sorted.begin(), sorted.end());
    // Characters are compared after sorting, so a run does not wrap from 9 to 0.
    return sorted[1] == sorted[0] + 1 && sorted[2] == sorted[1] + 1;
}

bool AllDifferent(const std::string& d)
{
    return d[0] != d[1] && d[0] != d[2] && d[1] != d[2];
}

TEST(MixedShapeKills, OverTheFullList)
{
    // 0369 builds 4³ = 64 numbers, and 147 and 258 build 27 each, so all three roads leave 1000 −
    // 118 = 882. Straights are 8 runs × 6 orders = 48. Killing 组三 also removes the ten triples,
    // which leaves the 720 all-different numbers.
    ExpectCases(KillMixedShapes,
                {
                    {"000路", [](ThreeStarSettings& s) { s.mixedShapeKills.roadZero = true; },
                     [](const std::string& d) { return !AllIn(d, "0369"); }, 936},
                    {"the three roads",
                     [](ThreeStarSettings& s) {
                         s.mixedShapeKills.roadZero = s.mixedShapeKills.roadOne = s.mixedShapeKills.roadTwo = true;
                     },
                     [](const std::string& d) { return !AllIn(d, "0369") && !AllIn(d, "147") && !AllIn(d, "258"); }, 882},
                    {"顺子", [](ThreeStarSettings& s) { s.mixedShapeKills.straights = true; },
                     [](const std::string& d) { return !IsStraight(d); }, 952},
                    {"组三", [](ThreeStarSettings& s) { s.mixedShapeKills.groupThree = true; },
                     [](const std::string& d) { return AllDifferent(d); }, 720},
                    {"组六", [](ThreeStarSettings& s) { s.mixedShapeKills.groupSix = true; },
                     [](const std::string& d) { return !AllDifferent(d); }, 280},
                    {"组三 and 组六",
                     [](ThreeStarSettings& s) { s.mixedShapeKills.groupThree = s.mixedShapeKills.groupSix = true; },
                     [](const std::string&) { return false; }, 0},
                });
    ThreeStarSettings settings;
    settings.mixedShapeKills.straights = true;
    // Every order of 012 goes, but 089 and 019 are not runs once sorted, so they stay.
    NumberList list(3, {12, 21, 102, 120, 201, 210, 89, 890, 19});
    KillMixedShapes(list, settings);
    EXPECT_EQ(list.text(), "089 890 019 ");
}

// Whether two of the three positions hold the pair's digits, in either order.
bool HoldsPair(const std::string& d, const std::string& pair)
{
    // Checks each of the three position pairs, so 121 holds "12" through its first two digits and
    // also through its last two.
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j) {
            const std::string couple = {d[static_cast<std::size_t>(i)], d[static_cast<std::size_t>(j)]};
            if (couple == pair || couple == std::string{pair[1], pair[0]})
                return true;
        }
    return false;
}

TEST(GroupPairKills, OverTheFullList)
{
    // Captions run 00 to 09, then 11 to 19, then 22 onward, 55 boxes in all.
    EXPECT_EQ(GroupPairCaption(0), "00");
    EXPECT_EQ(GroupPairCaption(10), "11");
    EXPECT_EQ(GroupPairCaption(19), "22");
    EXPECT_EQ(GroupPairCaption(54), "99");
    std::vector<StageCase> cases;
    for (int box = 0; box < kGroupPairCount; ++box) {
        const std::string pair = GroupPairCaption(box);
        // A double pair such as "11" kills the 28 numbers with at least two 1s; a mixed pair such
        // as "12" kills the 54 numbers holding both digits.
        cases.push_back({"one pair", [=](ThreeStarSettings& s) { s.groupPairKills[static_cast<std::size_t>(box)] = true; },
                         [=](const std::string& d) { return !HoldsPair(d, pair); }, pair[0] == pair[1] ? 972 : 946});
    }
    cases.push_back({"every double pair",
                     [](ThreeStarSettings& s) {
                         // Ticking every double pair removes exactly the numbers with a repeated
                         // digit.
                         for (int box = 0; box < kGroupPairCount; ++box)
                             s.groupPairKills[static_cast<std::size_t>(box)] = GroupPairCaption(box)[0] == GroupPairCaption(box)[1];
                     },
                     [](const std::string& d) { return AllDifferent(d); }, 720});
    cases.push_back({"every pair", [](ThreeStarSettings& s) { s.groupPairKills.fill(true); },
                     [](const std::string&) { return false; }, 0});
    ExpectCases(KillGroupPairs, cases);

    ThreeStarSettings settings;
    settings.groupPairKills[11] = true;  // "12"
    NumberList list(3, {112, 111, 121, 222, 122, 134, 213});
    // 111 and 222 lack one of the two digits, so they stay, while 112, 121, 122 and 213 go.
    KillGroupPairs(list, settings);
    EXPECT_EQ(list.text(), "111 222 134 ");
}

TEST(GarbageKills, JunkListAndJunkCompound)
{
    ThreeStarSettings settings;
    // The junk list kills every copy of its numbers, here both 123s.
    settings.junkList = ReadNumberList("456,123", 3, ItemPatterns::Anywhere);
    NumberList list(3, {123, 5, 456, 123, 789});
    KillGarbageLists(list, settings);
    EXPECT_EQ(list.text(), "005 789 ");

    // The compound kills 2 × 1 × 2 = 4 numbers. Commas and blanks inside a box are skipped, and an
    // empty box turns the compound off.
    ExpectCases(KillGarbageLists,
                {
                    {"compound", [](ThreeStarSettings& s) { s.junkCompound = {"12", "3", "45"}; },
                     [](const std::string& d) { return !(Holds("12", d[0]) && d[1] == '3' && Holds("45", d[2])); }, 996},
                    {"compound with commas", [](ThreeStarSettings& s) { s.junkCompound = {"1,2", "3", "4 5"}; },
                     [](const std::string& d) { return !(Holds("12", d[0]) && d[1] == '3' && Holds("45", d[2])); }, 996},
                    {"个 box empty", [](ThreeStarSettings& s) { s.junkCompound = {"12", "3", ""}; },
                     [](const std::string&) { return true; }, 1000},
                });
}

std::string PatternOf(const std::string& d, std::string_view first, std::string_view second, std::string_view firstDigits)
{
    std::string pattern;
    // Each digit maps to first when firstDigits holds it and to second otherwise, building
    // captions such as 大小大.
    for (char c : d)
        pattern += Holds(firstDigits, c) ? first : second;
    return pattern;
}

TEST(ArrangementKills, SizeAndParityPatterns)
{
    struct Kind {
        Stage stage;
        const std::array<std::string_view, 8>* captions;
        // A pointer to the settings member holding that kind's eight ticks lets one loop serve
        // both kinds.
        std::array<bool, 8> ThreeStarSettings::*ticks;
        std::string_view first, second, firstDigits;
    };
    // 大 is 5 to 9 and 单 an odd digit. Each of the eight patterns covers 5³ = 125 numbers, so one
    // tick leaves 875.
    const Kind kinds[] = {
        {KillSizeArrangements, &kSizePatterns, &ThreeStarSettings::sizePatternKills, "大", "小", "56789"},
        {KillParityArrangements, &kParityPatterns, &ThreeStarSettings::parityPatternKills, "单", "双", "13579"},
    };
    for (const Kind& kind : kinds) {
        std::vector<StageCase> cases;
        for (std::size_t box = 0; box < 8; ++box) {
            const std::string_view caption = (*kind.captions)[box];
            cases.push_back({"one pattern", [=](ThreeStarSettings& s) { (s.*kind.ticks)[box] = true; },
                             [=](const std::string& d) { return PatternOf(d, kind.first, kind.second, kind.firstDigits) != caption; },
                             875});
        }
        cases.push_back({"every pattern", [=](ThreeStarSettings& s) { (s.*kind.ticks).fill(true); },
                         [](const std::string&) { return false; }, 0});
        ExpectCases(kind.stage, cases);
    }

    // 大大大 and 单单单 share the 27 numbers made of 5, 7 and 9.
    ThreeStarSettings settings;
    // Together the two stages remove 125 + 125 − 27 = 223 numbers, leaving 777.
    settings.sizePatternKills[0] = true;
    settings.parityPatternKills[0] = true;
    NumberList list = NumberList::All(3);
    KillSizeArrangements(list, settings);
    KillParityArrangements(list, settings);
    EXPECT_EQ(list.count(), 777);

    // 509 is 大小大 and 单双单.
    ThreeStarSettings for509;
    // Box 2 is 大小大 in one list and 单双单 in the other; 000 and 999 match neither.
    for509.sizePatternKills[2] = true;
    for509.parityPatternKills[2] = true;
    for (Stage stage : {KillSizeArrangements, KillParityArrangements}) {
        NumberList one(3, {509, 0, 999});
        stage(one, for509);
        EXPECT_EQ(one.text(), "000 999 ");
    }
}

TEST(TwoDigitComboKills, PairSlotsOfEachBox)
{
    struct Box {
        DigitPair pair;
        Stage stage;
        int first, second;  // positions compared
    };
    // Stages 11 to 13 of the chain.
    const Box boxes[] = {{DigitPair::BaiShi, ThreeStarStages()[10].run, 0, 1},
                         {DigitPair::BaiGe, ThreeStarStages()[11].run, 0, 2},
                         {DigitPair::ShiGe, ThreeStarStages()[12].run, 1, 2}};
    // Each typed pair kills 10 numbers. Comma, blank, hyphen and full-width comma separate pairs;
    // four digits with no separator yield only 12. Anything after a star, and pairs with letters,
    // kill nothing. Of eleven pairs, only the first ten take effect.
    for (const Box& box : boxes) {
        auto typed = [&box](std::string text) {
            return [pair = box.pair, text](ThreeStarSettings& s) { s.twoDigitComboKills[static_cast<std::size_t>(pair)] = text; };
        };
        auto killsPairs = [&box](std::vector<std::string> pairs) {
            return [=](const std::string& d) {
                // A number goes when its digits at the two compared positions, in that order, form
                // a typed pair.
                const std::string couple = {d[static_cast<std::size_t>(box.first)], d[static_cast<std::size_t>(box.second)]};
                return std::ranges::find(pairs, couple) == pairs.end();
            };
        };
        ExpectCases(box.stage,
                    {
                        {"12,34,", typed("12,34,"), killsPairs({"12", "34"}), 980},
                        {"blanks", typed("12 34 "), killsPairs({"12", "34"}), 980},
                        {"hyphens", typed("12-34"), killsPairs({"12", "34"}), 980},
                        {"no separator", typed("1234"), killsPairs({"12"}), 990},
                        {"after the star", typed("*12,34,"), killsPairs({}), 1000},
                        {"star alone", typed("*"), killsPairs({}), 1000},
                        {"full-width comma", typed("12，34，56"), killsPairs({"12", "34", "56"}), 970},
                        {"eleven pairs", typed("00,01,02,03,04,05,06,07,08,09,10,"),
                         killsPairs({"00", "01", "02", "03", "04", "05", "06", "07", "08", "09"}), 900},
                        {"letters", typed("ab,1x,"), killsPairs({}), 1000},
                    });
    }
}

TEST(PairSumKeeps, CountsOfTickedPairSums)
{
    struct Group {
        PairSumGroup group;
        Stage stage;
        int a1, a2, b1, b2;  // positions of 合数 A and 合数 B
    };
    // Stages 14 to 16 of the chain.
    const Group groups[] = {{PairSumGroup::BaiShiAndBaiGe, ThreeStarStages()[13].run, 0, 1, 0, 2},
                            {PairSumGroup::BaiShiAndShiGe, ThreeStarStages()[14].run, 0, 1, 1, 2},
                            {PairSumGroup::BaiGeAndShiGe, ThreeStarStages()[15].run, 0, 2, 1, 2}};
    for (const Group& g : groups) {
        // Counts how many of the two pair sums end in a ticked digit, giving 0, 1 or 2.
        auto hits = [g](const std::string& d, std::string_view ticked) {
            return Holds(ticked, LastCharacter(Digit(d, g.a1) + Digit(d, g.a2)))
                   + Holds(ticked, LastCharacter(Digit(d, g.b1) + Digit(d, g.b2)));
        };
        auto choose = [g](std::string_view digits, std::array<bool, 3> counts) {
            return [=](ThreeStarSettings& s) {
                PairSumKeep& keep = s.pairSumKeeps[static_cast<std::size_t>(g.group)];
                keep.digits = Pick(digits);
                keep.keepCounts = counts;
            };
        };
        std::vector<StageCase> cases = {
            {"no digit", choose("", {true, false, false}), [](const std::string&) { return true; }, 1000},
            {"a digit, no count", choose("3", {}), [](const std::string&) { return false; }, 0},
            {"every digit, 必出2个", choose("0123456789", {false, false, true}), [](const std::string&) { return true; }, 1000},
            {"every digit, 必出0个 and 1个", choose("0123456789", {true, true, false}), [](const std::string&) { return false; }, 0},
        };
        // The two sums share a position, yet given that digit each sum's last digit is still
        // spread evenly. With two of ten digits ticked, this gives 0.8² × 1000 = 640, 2 × 0.2 ×
        // 0.8 × 1000 = 320 and 0.2² × 1000 = 40.
        for (std::size_t n = 0; n < 3; ++n)
            cases.push_back({"37, one count", choose("37", [n] { std::array<bool, 3> c{}; c[n] = true; return c; }()),
                             [=](const std::string& d) { return hits(d, "37") == static_cast<int>(n); },
                             n == 0 ? 640 : n == 1 ? 320 : 40});
        ExpectCases(g.stage, cases);
    }

    // Both 百+十 and 百+个 ending in 0 forces the 十 and 个 digits to equal (10 − a) mod 10 for each 百
    // digit a, which gives ten numbers.
    ThreeStarSettings settings;
    settings.pairSumKeeps[0].digits = Pick("0");
    settings.pairSumKeeps[0].keepCounts[2] = true;
    NumberList list = NumberList::All(3);
    KeepPairSumCounts(list, settings, PairSumGroup::BaiShiAndBaiGe);
    EXPECT_EQ(list.text(), "000 199 288 377 466 555 644 733 822 911 ");

    settings = {};
    settings.pairSumKeeps[1].digits = Pick("5");
    settings.pairSumKeeps[1].keepCounts[1] = true;
    // 500 and 550 each have one pair sum ending in 5 and stay; 505 has two and 000 none, so both
    // go.
    list = NumberList(3, {500, 550, 505, 0, 500});
    KeepPairSumCounts(list, settings, PairSumGroup::BaiShiAndShiGe);
    EXPECT_EQ(list.text(), "500 550 500 ");  // a repeat is tested and kept again
}

TEST(RoadPatternKills, OverTheFullList)
{
    // Road 0 is 0369, road 1 is 147 and road 2 is 258.
    auto road = [](char c) { return Holds("0369", c) ? '0' : Holds("147", c) ? '1' : '2'; };
    std::vector<StageCase> cases;
    for (int box = 0; box < kRoadPatternCount; ++box) {
        const std::string pattern = RoadPatternCaption(box);
        // Road 0 has 4 digits and the others 3, so pattern 000 covers 64 numbers and 012 covers 4
        // × 3 × 3 = 36.
        int size = 1;
        for (char r : pattern)
            size *= r == '0' ? 4 : 3;
        cases.push_back({"one pattern", [=](ThreeStarSettings& s) { s.roadPatternKills[static_cast<std::size_t>(box)] = true; },
                         [=](const std::string& d) { return std::string{road(d[0]), road(d[1]), road(d[2])} != pattern; },
                         1000 - size});
    }
    cases.push_back({"every pattern", [](ThreeStarSettings& s) { s.roadPatternKills.fill(true); },
                     [](const std::string&) { return false; }, 0});
    ExpectCases(KillRoadPatterns, cases);

    // The caption index reads as a three-digit base-3 number, so 5 is 012.
    EXPECT_EQ(RoadPatternCaption(0), "000");
    EXPECT_EQ(RoadPatternCaption(5), "012");
    EXPECT_EQ(RoadPatternCaption(26), "222");
    ThreeStarSettings settings;
    settings.roadPatternKills[2] = true;  // 002
    // 008 and 998 have roads 002 and go; 009 has roads 000 and stays.
    NumberList list(3, {8, 998, 9});
    KillRoadPatterns(list, settings);
    EXPECT_EQ(list.text(), "009 ");
}

}  // namespace
}  // namespace karovi
