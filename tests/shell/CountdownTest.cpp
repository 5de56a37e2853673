/*
 * Checks the countdown text against a table of clock times, and the label built from the newest
 * period. The table implies ten-minute periods by day and five-minute periods by night, and the
 * shown time is one second short of the next boundary.
 */
#include <gtest/gtest.h>

#include "shell/Countdown.h"

namespace karovi {
namespace {

TEST(Countdown, TimeLeftFollowsTheTimetable)
{
    struct Case {
        int h, m, s;
        const char* left;
    };
    // Worked cases: at 12:34:20 the next ten-minute boundary, 12:40:00, is 5:40 away, so 05:39 is
    // expected. At 22:03:10 the five-minute boundary, 22:05:00, is 1:50 away, which gives 01:49.
    const Case cases[] = {
        {10, 59, 59, "00:00"},  // last second of the night timetable
        {11, 0, 0, "09:59"},    // first second of the day timetable
        {21, 59, 59, "00:00"},
        {21, 59, 30, "00:29"},
        {22, 0, 0, "04:59"},
        {22, 5, 0, "04:59"},
        {22, 9, 59, "00:00"},
        {12, 34, 20, "05:39"},
        {22, 3, 10, "01:49"},
        {0, 7, 15, "02:44"},
        {23, 59, 59, "00:00"},
        {0, 0, 0, "04:59"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountdownTimeLeft(c.h, c.m, c.s), c.left) << c.h << ":" << c.m << ":" << c.s;
}

TEST(Countdown, PeriodLabelNamesTheComingPeriod)
{
    EXPECT_EQ(CountdownPeriodLabel(""), "第1期 剩余 ");
    // An empty newest period yields period 1. Otherwise the label carries the newest period plus
    // one.
    EXPECT_EQ(CountdownPeriodLabel("180412023"), "第180412024期 剩余 ");
}

}  // namespace
}  // namespace karovi
