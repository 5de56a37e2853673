/*
 * Specifies NumberList and the readers and list operations built on it. A list holds numbers of a
 * fixed width (2 or 3 digits). Its text is each number zero-padded and followed by a blank, except
 * that the full two-digit list has no blank after 99. ReadNumberList keeps each number at most
 * once, in ascending order. ReadNumbersInOrder keeps the text's order and repeats. KeepKnownItems
 * follows the order of the known list. Merge, intersect, subtract and Deduplicated differ in how
 * they keep order and repeats, as the cases show.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/NumberList.h"

namespace karovi {
namespace {

TEST(NumberList, FullListsAndTheirEndings)
{
    const std::string three = NumberList::All(3).text();
    // 1000 numbers at 4 characters each ("000 ") gives 4000.
    EXPECT_EQ(three.size(), 4000u);
    EXPECT_EQ(three.substr(0, 12), "000 001 002 ");
    EXPECT_EQ(three.substr(3992), "998 999 ");

    const std::string two = NumberList::All(2).text();
    // 100 numbers at 3 characters, less the missing blank after 99, gives 299.
    EXPECT_EQ(two.size(), 299u);
    EXPECT_EQ(two.substr(0, 9), "00 01 02 ");
    EXPECT_TRUE(two.ends_with(" 98 99"));

    EXPECT_EQ(NumberList(3).text(), "");
    EXPECT_EQ(NumberList(3, {7, 70, 700}).text(), "007 070 700 ");
    EXPECT_EQ(NumberList(2, {5}).text(), "05 ");
    EXPECT_EQ(NumberText(7, 3), "007");
    EXPECT_EQ(NumberText(7, 2), "07");
}

TEST(NumberList, KillTakesEveryOccurrenceAndKeepsTheEndingUnlessTheLastGoes)
{
    NumberList list(3, {123, 456, 123, 789});
    // Both occurrences of 123 are removed.
    list.kill(123);
    EXPECT_EQ(list.text(), "456 789 ");
    EXPECT_EQ(list.count(), 2);

    // The full two-digit list has no blank after 99: a removal inside keeps that ending, the
    // removal of 99 leaves the blank that stood before it.
    NumberList two = NumberList::All(2);
    two.kill(50);
    EXPECT_TRUE(two.text().ends_with(" 98 99"));
    EXPECT_EQ(two.count(), 99);
    two.kill(99);
    // Removing 99 leaves the blank that stood before it, so the text now ends with a blank.
    EXPECT_TRUE(two.text().ends_with(" 97 98 "));

    NumberList lone(2, {99});
    // Without a blank after the last number, removing the only number leaves "".
    lone.setBlankAfterLast(false);
    lone.kill(99);
    EXPECT_EQ(lone.text(), "");
}

TEST(NumberList, KeepIfRebuildsAListThatEndsInABlank)
{
    NumberList two = NumberList::All(2);
    // keepIf rebuilds the text with a blank after every number, even though the full two-digit
    // list had none after 99.
    two.keepIf([](Number n) { return n % 10 == 9; });
    EXPECT_EQ(two.text(), "09 19 29 39 49 59 69 79 89 99 ");
}

NumberList Three(std::initializer_list<Number> numbers)
{
    return NumberList(3, numbers);
}

TEST(KeepKnownItems, SeparatedNumbersOfTypedPastedAndLoadedTexts)
{
    struct Case {
        const char* text;
        NumberList expected;
    };
    // By default, a digit window of the list's width counts when a separator stands right before
    // it, or when a separator or the end of the text stands right after it. The start of the text
    // does not count: "1234," gives only 234. Blanks, commas, tabs and line breaks act as
    // separators here.
    const Case cases[] = {
        {"456,123, 456", Three({123, 456})},
        {"123 456", Three({123, 456})},
        {"123,456", Three({123, 456})},       // the end of the text ends 456
        {"123", Three({123})},
        {"12 345 6789 ", Three({345, 678, 789})},  // 678: a blank before it; 789: a blank after it
        {"1234,", Three({234})},
        {"123\n456\n789", Three({123, 456, 789})},  // one number per line
        {"789\r\n456\r\n123\r\n", Three({123, 456, 789})},
        {"001\r002\r", Three({1, 2})},
        {"010\t011\t", Three({10, 11})},
        {"123456", Three({456})},              // only the end of the text touches the run
        {"一二三 abc", Three({})},
        {"", Three({})},
        {"000 999 000", Three({0, 999})},
        {"１２３ 123", Three({123})},          // full-width digits are no digits
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadNumberList(c.text, 3), c.expected) << c.text;
    EXPECT_EQ(ReadNumberList("123 456", 3).text(), "123 456 ");
}

TEST(KeepKnownItems, PlainOccurrenceFindsNumbersInsideRunsOfDigits)
{
    // With Anywhere, every window of the width inside a run of digits counts: "123456" gives 123,
    // 234, 345 and 456.
    EXPECT_EQ(ReadNumberList("123456", 3, ItemPatterns::Anywhere), Three({123, 234, 345, 456}));
    EXPECT_EQ(ReadNumberList("123,456", 3, ItemPatterns::Anywhere), Three({123, 456}));
    EXPECT_EQ(ReadNumberList("1,2,12,345", 2, ItemPatterns::Anywhere), NumberList(2, {12, 34, 45}));
    // Repeats are dropped and the text keeps its blank after the last number.
    EXPECT_EQ(ReadNumberList("05\r\n17\r\n05", 2, ItemPatterns::Anywhere).text(), "05 17 ");
}

TEST(KeepKnownItems, ReadingInOrderKeepsTheTextsOrderAndRepeats)
{
    EXPECT_EQ(ReadNumbersInOrder("456,123, 456", 3), Three({456, 123, 456}));
    EXPECT_EQ(ReadNumbersInOrder("12 345 6789 ", 3), Three({345, 678, 789}));
    // The lone "1" is shorter than the width and is not read.
    EXPECT_EQ(ReadNumbersInOrder("05\r\n17\t05 1", 2), NumberList(2, {5, 17, 5}));
    EXPECT_EQ(ReadNumbersInOrder("123456", 3, ItemPatterns::Anywhere), Three({123, 234, 345, 456}));
    EXPECT_EQ(ReadNumbersInOrder("", 3).text(), "");
    EXPECT_EQ(ReadNumbersInOrder("9 8", 2).text(), "");
}

TEST(KeepKnownItems, WalksTheKnownListInItsOwnOrder)
{
    const NumberList known(2, {30, 1, 2});
    // The result follows the known list's order, 30, 1, 2, not the order in the text.
    EXPECT_EQ(KeepKnownItems("01 03 02 30", known, ItemPatterns::Anywhere), NumberList(2, {30, 1, 2}));
    EXPECT_EQ(KeepKnownItems("01 03 04", known, ItemPatterns::Anywhere), NumberList(2, {1}));
}

TEST(ListOperations, MergeIntersectAndSubtract)
{
    struct Case {
        const char* name;
        NumberList a, b;
        NumberList merged, intersected, bMinusA, aMinusB;
    };
    const Case cases[] = {
        {"overlapping", Three({1, 2, 3}), Three({2, 4}), Three({1, 2, 3, 4}), Three({2}), Three({4}), Three({1, 3})},
        // Taking nothing away leaves the minuend; taking from nothing leaves nothing.
        {"a empty", Three({}), Three({2, 4}), Three({2, 4}), Three({}), Three({2, 4}), Three({})},
        {"b empty", Three({2, 4}), Three({}), Three({2, 4}), Three({}), Three({}), Three({2, 4})},
        {"identical", Three({5, 6}), Three({5, 6}), Three({5, 6}), Three({5, 6}), Three({}), Three({})},
        {"both empty", Three({}), Three({}), Three({}), Three({}), Three({}), Three({})},
    };
    const NumberList known = NumberList::All(3);
    for (const Case& c : cases) {
        // The merge keeps only numbers found in `known`, in known's order. Intersect and subtract
        // keep the order of their first list.
        EXPECT_EQ(MergeLists(c.a, c.b, known), c.merged) << c.name;
        EXPECT_EQ(IntersectLists(c.a, c.b), c.intersected) << c.name;
        EXPECT_EQ(SubtractList(c.b, c.a), c.bMinusA) << c.name;
        EXPECT_EQ(SubtractList(c.a, c.b), c.aMinusB) << c.name;
    }
    // Merging {3, 1} and {2} gives 1, 2, 3, because the merge follows the order of the full list.
    EXPECT_EQ(MergeLists(Three({3, 1}), Three({2}), known).text(), "001 002 003 ");
}

TEST(ListOperations, OrderRepeatsAndKnownList)
{
    // The merge keeps only known numbers (the two-star merge knows the last run's start list).
    EXPECT_EQ(MergeLists(NumberList(2, {1, 3}), NumberList(2, {4}), NumberList(2, {1, 2})), NumberList(2, {1}));
    // Intersect keeps both 9s of the first list. Subtract removes every occurrence of 9.
    EXPECT_EQ(IntersectLists(Three({9, 5, 9, 1}), Three({1, 9})), Three({9, 9, 1}));
    EXPECT_EQ(SubtractList(Three({9, 5, 9, 1}), Three({9})), Three({5, 1}));
}

TEST(ListOperations, DeduplicationKeepsFirstOccurrencesAndDropsTheLastBlank)
{
    const NumberList once = Deduplicated(Three({123, 5, 123, 999, 5}));
    // The first occurrences stay in their order, and no blank follows the last number.
    EXPECT_EQ(once.text(), "123 005 999");
    EXPECT_EQ(once.count(), 3);
    EXPECT_EQ(Deduplicated(Three({})).text(), "");
    EXPECT_TRUE(Deduplicated(NumberList::All(3)).text().ends_with(" 998 999"));
}

TEST(NumberList, CountTexts)
{
    // Each label puts the count inside its own fixed wording.
    EXPECT_EQ(CountText(CountLabel::Entered, 3), "一共输入了:3注!");
    EXPECT_EQ(CountText(CountLabel::Base, 0), "大底注数：0注！");
    EXPECT_EQ(CountText(CountLabel::Intersected, 12), "交集后剩余:12注！");
    EXPECT_EQ(CountText(CountLabel::Remaining, 2), "本次缩水剩余(2)注");
    EXPECT_EQ(CountText(CountLabel::Groups, 100), "剩余100组！");
    EXPECT_EQ(CountText(CountLabel::Plain, 1000), "1000注！");
}

}  // namespace
}  // namespace karovi
