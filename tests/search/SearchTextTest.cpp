/*
 * Tests the search's text helpers: the accuracy computed from hit and miss counts, its printed
 * form and its threshold check, the zero-padded progress counter, and the result lines.
 */
#include <gtest/gtest.h>

#include "search/SearchText.h"

namespace karovi {
namespace {

TEST(SearchAccuracy, RoundsToTwoDecimalsWithHalvesUp)
{
    struct Case {
        int hits, misses;
        const char* text;
    };
    // 2 of 3 is 66.666… and prints as 66.67; 1 of 160 is 0.625 and rounds up to 0.63; whole and
    // one-decimal values print without trailing zeros, as 100 and 62.5.
    const Case cases[] = {
        {23, 137, "14.38"},  // 14.375
        {2, 1, "66.67"},     {5, 3, "62.5"}, {1, 159, "0.63"}, {0, 5, "0"},
        {7, 0, "100"},       {3, 1, "75"},   {1, 7, "12.5"},   {1, 2, "33.33"},
    };
    for (const Case& c : cases) {
        const auto accuracy = SearchAccuracy(c.hits, c.misses);
        ASSERT_TRUE(accuracy) << c.hits << "/" << c.misses;
        EXPECT_EQ(AccuracyText(*accuracy), c.text) << c.hits << "/" << c.misses;
    }
}

TEST(SearchAccuracy, NoDecidedPlanHasNoAccuracy) { EXPECT_FALSE(SearchAccuracy(0, 0)); }

TEST(SearchAccuracy, ThresholdAcceptsEquality)
{
    // 1 of 10 is exactly 10%, so a threshold of 10 passes and 20 fails.
    EXPECT_TRUE(AccuracyAccepted(*SearchAccuracy(1, 9), 10));
    EXPECT_FALSE(AccuracyAccepted(*SearchAccuracy(1, 9), 20));
    EXPECT_TRUE(AccuracyAccepted(*SearchAccuracy(3, 1), 75));
    EXPECT_FALSE(AccuracyAccepted(*SearchAccuracy(3, 1), 80));
    // 59.996 rounds to 60 and passes 60.
    EXPECT_TRUE(AccuracyAccepted(*SearchAccuracy(14999, 10001), 60));
    EXPECT_EQ(AccuracyText(*SearchAccuracy(14999, 10001)), "60");
}

TEST(ProgressCounter, PadsToTheLengthOfTheCountText)
{
    // The number is padded with zeros to the length of the count text: three characters for "500",
    // so 1 prints as 001, and four for "0500".
    EXPECT_EQ(ProgressCounterText(1, "500"), "001/500");
    EXPECT_EQ(ProgressCounterText(7, "500"), "007/500");
    EXPECT_EQ(ProgressCounterText(500, "500"), "500/500");
    EXPECT_EQ(ProgressCounterText(7, "100000"), "00007/100000");
    EXPECT_EQ(ProgressCounterText(7, "50"), "07/50");
    EXPECT_EQ(ProgressCounterText(3, "5"), "3/5");
    EXPECT_EQ(ProgressCounterText(1, "0500"), "0001/0500");
    EXPECT_EQ(ProgressCounterText(7, "1000"), "0007/1000");
}

TEST(SearchResultLine, JoinsThePiecesWithBlanks)
{
    const SearchResults results{{"A*B+C", "3", "2", "66.67"}, {"D-E", "1", "5", "100"}};
    // Each line ends in CRLF, and the text of several results is their lines in order.
    EXPECT_EQ(SearchResultLine(results[0]), "A*B+C 3 2 66.67\r\n");
    EXPECT_EQ(SearchResultsText(results), "A*B+C 3 2 66.67\r\nD-E 1 5 100\r\n");
}

}  // namespace
}  // namespace karovi
