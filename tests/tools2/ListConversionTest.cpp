/*
 * Tests the three list conversions against tables of inputs and expected results: three-star to
 * two-star, two-star to three-star, and the intersection of a three-star list with a two-star
 * list. Each case checks two things: the list text, where every number ends with a blank, and the
 * count label that CountText makes from the list's count. The conversions use the Base label and
 * the intersection uses the Plain label.
 */
#include <gtest/gtest.h>

#include "tools2/ListConversion.h"

namespace karovi {
namespace {

// The two-star list holds the distinct last two digits, sorted. For example, "999 199 000 100"
// gives 99, 99, 00 and 00, which become "00 99 ". The expected texts show that a longer digit run
// yields every three-digit window: 6789 gives 678 and 789, hence 78 and 89. "12" has no three
// digits and yields nothing.
TEST(ListConversionTest, ThreeToTwoStarGivesTheDistinctLastTwoDigitsAscending)
{
    struct Case {
        const char* threeStar;
        const char* twoStar;
        const char* count;
    };
    // Blanks, newlines, CRLF, commas and tabs all separate numbers. Text with no ASCII digits
    // gives an empty list and the count 0.
    const Case cases[] = {
        {"123 423 056", "23 56 ", "大底注数：2注！"},
        {"123\n456", "23 56 ", "大底注数：2注！"},          // one number per line
        {"789\r\n456\r\n123\r\n", "23 56 89 ", "大底注数：3注！"},
        {"123,456\t789 ", "23 56 89 ", "大底注数：3注！"},
        {"999 199 000 100", "00 99 ", "大底注数：2注！"},
        {"12 345 6789 ", "45 78 89 ", "大底注数：3注！"},  // read as every list of the tools
        {"", "", "大底注数：0注！"},
        {"abc 一二三", "", "大底注数：0注！"},
    };
    for (const Case& c : cases) {
        const NumberList result = ThreeToTwoStar(c.threeStar);
        EXPECT_EQ(result.text(), c.twoStar) << c.threeStar;
        EXPECT_EQ(CountText(CountLabel::Base, result.count()), c.count) << c.threeStar;
    }
}

// Each pair is prefixed with 0 to 9 in turn. Pairs keep their input order and their repeats, with
// no sorting: "99 00" puts 099 before 000, and "05 05" repeats its ten numbers. A lone digit such
// as "5" is no pair, so it gives nothing.
TEST(ListConversionTest, TwoToThreeStarPrefixesEveryPairInItsOrder)
{
    // The ten three-star numbers of 05, then the ten of 17.
    const char* const twenty = "005 105 205 305 405 505 605 705 805 905 017 117 217 317 417 517 617 717 817 917 ";
    struct Case {
        const char* twoStar;
        const char* threeStar;
        const char* count;
    };
    const Case cases[] = {
        {"05 17", twenty, "大底注数：20注！"},
        {"05\r\n17\r\n", twenty, "大底注数：20注！"},
        {"05,17", twenty, "大底注数：20注！"},
        {"05 05", "005 105 205 305 405 505 605 705 805 905 005 105 205 305 405 505 605 705 805 905 ", "大底注数：20注！"},
        {"99 00", "099 199 299 399 499 599 699 799 899 999 000 100 200 300 400 500 600 700 800 900 ", "大底注数：20注！"},
        {"", "", "大底注数：0注！"},
        {"5 x", "", "大底注数：0注！"},
    };
    for (const Case& c : cases) {
        const NumberList result = TwoToThreeStar(c.twoStar);
        EXPECT_EQ(result.text(), c.threeStar) << c.twoStar;
        EXPECT_EQ(CountText(CountLabel::Base, result.count()), c.count) << c.twoStar;
    }
}

// Three-star numbers are kept in their own order, with repeats, when their last two digits appear
// in the two-star list. For example, "123 456 789 123" with "23 89" keeps 123, 789 and 123, so the
// count is 3.
TEST(ListConversionTest, IntersectionKeepsThreeStarNumbersWhosePairStandsInTheTwoStarList)
{
    struct Case {
        const char* threeStar;
        const char* twoStar;
        const char* result;
        const char* count;
    };
    const Case cases[] = {
        {"123 456 789 123", "23 89", "123 789 123 ", "3注！"},  // the three-star order and repeats
        {"123\n456\n789", "89\n56", "456 789 ", "2注！"},
        {"123 456", "", "", "0注！"},
        {"123 456", "12 45", "", "0注！"},  // the first two digits do not count
        {"100 200 301", "00", "100 200 ", "2注！"},
        {"", "23", "", "0注！"},
    };
    for (const Case& c : cases) {
        const NumberList result = IntersectThreeWithTwoStar(c.threeStar, c.twoStar);
        EXPECT_EQ(result.text(), c.result) << c.threeStar << " / " << c.twoStar;
        // The Plain label carries only the count, as in "3注！", without the Base prefix.
        EXPECT_EQ(CountText(CountLabel::Plain, result.count()), c.count) << c.threeStar << " / " << c.twoStar;
    }
}

}  // namespace
}  // namespace karovi
