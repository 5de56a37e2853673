/*
 * Specifies period parsing and draw ordering. PeriodValue reads the leading integer of a period
 * text, after leading blanks, with an optional sign and full-width digits. It gives 0 when there
 * is no number and stops at the int64 maximum. NextPeriod prints that value plus one. SortDrawRows
 * puts rows newest first by that value and keeps the input order among equal values. It returns
 * whether anything moved. CompareDrawPeriods is negative when its first period sorts before its
 * second.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "common/DrawSort.h"
#include "common/PeriodText.h"

namespace karovi {
namespace {

TEST(PeriodValue, ReadsTheLeadingNumber)
{
    struct Case {
        const char* text;
        std::int64_t value;
    };
    // Reading stops at the first character that is not a digit: "12.9" gives 12 and "42期" gives
    // 42. A text with no digits gives 0.
    const Case cases[] = {
        {"180412023", 180412023},
        {"", 0},
        {"abc", 0},
        {"  42", 42},
        {"42期", 42},
        {"12.9", 12},
        {"-7", -7},
        {"+7", 7},
        {"１２３", 123},             // full-width digits
        {"\u3000１２x", 12},         // ideographic space, then full-width digits
        {"20180412023", 20180412023},  // past the 32-bit range
        {"99999999999999999999999", std::numeric_limits<std::int64_t>::max()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PeriodValue(c.text), c.value) << c.text;
}

TEST(PeriodValue, NextPeriodCountsOnWithoutDayWrap)
{
    // An empty text reads as 0, so the next period is "1".
    EXPECT_EQ(NextPeriod(""), "1");
    EXPECT_EQ(NextPeriod("180412120"), "180412121");
    EXPECT_EQ(NextPeriod("180412023"), "180412024");
    EXPECT_EQ(NextPeriod("2147483647"), "2147483648");
    // Leading zeros are not kept: 123 + 1 prints as "124".
    EXPECT_EQ(NextPeriod("00123"), "124");
}

DrawRows Rows(std::initializer_list<std::pair<const char*, const char*>> rows)
{
    DrawRows out;
    for (auto [period, digits] : rows)
        out.push_back({period, digits});
    return out;
}

TEST(DrawSort, OrdersNewestFirstByValue)
{
    DrawRows rows = Rows({{"5", "a"}, {"12", "b"}, {"9", "c"}});
    // True because the order changed.
    EXPECT_TRUE(SortDrawRows(rows));
    EXPECT_EQ(rows, Rows({{"12", "b"}, {"9", "c"}, {"5", "a"}}));
}

TEST(DrawSort, KeepsTheOrderOfEqualPeriods)
{
    DrawRows rows = Rows({{"7", "first"}, {"8", "x"}, {"7", "second"}, {"7", "third"}});
    SortDrawRows(rows);
    EXPECT_EQ(rows, Rows({{"8", "x"}, {"7", "first"}, {"7", "second"}, {"7", "third"}}));
}

TEST(DrawSort, EmptyAndNonNumericPeriodsCountAsZero)
{
    DrawRows rows = Rows({{"", "e"}, {"3", "a"}, {"abc", "n"}, {"-1", "m"}, {"1x", "b"}});
    SortDrawRows(rows);
    // 3, then 1 ("1x" reads as 1), then "" and "abc" both as 0 in their input order, then -1 last.
    EXPECT_EQ(rows, Rows({{"3", "a"}, {"1x", "b"}, {"", "e"}, {"abc", "n"}, {"-1", "m"}}));
}

TEST(DrawSort, ReadsFullWidthDigits)
{
    DrawRows rows = Rows({{"８", "w"}, {"10", "a"}, {"9", "b"}});
    SortDrawRows(rows);
    EXPECT_EQ(rows, Rows({{"10", "a"}, {"9", "b"}, {"８", "w"}}));
}

TEST(DrawSort, ElevenDigitPeriodsDoNotWrap)
{
    // 20180412023 wraps to a negative number in 32 bits; it must stay above a nine-digit period.
    DrawRows rows = Rows({{"180412024", "nine"}, {"20180412023", "eleven"}});
    EXPECT_TRUE(SortDrawRows(rows));
    EXPECT_EQ(rows[0].period, "20180412023");
    EXPECT_GT(CompareDrawPeriods("180412024", "20180412023"), 0);
    EXPECT_LT(CompareDrawPeriods("20180412023", "180412024"), 0);
    // A full-width 7 and an ASCII 7 compare as equal.
    EXPECT_EQ(CompareDrawPeriods("７", "7"), 0);
}

TEST(DrawSort, AppendedNewestRowRisesToTheTop)
{
    DrawRows rows = Rows({{"103", "c"}, {"102", "b"}, {"101", "a"}, {"104", "d"}});
    SortDrawRows(rows);
    EXPECT_EQ(rows, Rows({{"104", "d"}, {"103", "c"}, {"102", "b"}, {"101", "a"}}));
    // Returns false when the rows are already in order, and also for an empty list.
    EXPECT_FALSE(SortDrawRows(rows));
    DrawRows empty;
    EXPECT_FALSE(SortDrawRows(empty));
}

}  // namespace
}  // namespace karovi
