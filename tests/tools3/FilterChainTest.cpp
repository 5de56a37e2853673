/*
 * Exercises the whole three-star chain through RunThreeStarFilter and its stage table
 * ThreeStarStages. It checks the final number text, the cost summary, the progress positions
 * handed to the callback and the cancel flag. ThreeStarOutput is checked on its own for how
 * repeats are shown. Settings left at their defaults keep all 1,000 numbers.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "tools3/FilterChain.h"

namespace karovi {
namespace {

TEST(ThreeStarFilter, NothingChosenGivesEveryNumber)
{
    std::vector<int> positions;
    // The callback gets each reporting stage's progress value in turn and then 140, a value no
    // stage carries.
    const auto result = RunThreeStarFilter({}, [&](int position) { positions.push_back(position); });
    ASSERT_TRUE(result);
    const std::string text = result->numbers.text();
    // 1,000 three-digit numbers joined by single blanks make 1000 × 3 + 999 = 3999 characters,
    // with no trailing blank.
    EXPECT_EQ(text.size(), 3999u);
    EXPECT_TRUE(text.starts_with("000 001 002 "));
    EXPECT_TRUE(text.ends_with(" 998 999"));
    // Each number costs 2, so 1000 numbers come to 2000.
    EXPECT_EQ(result->summary, " 共计直选：1000注     共需投资2000元");
    EXPECT_EQ(positions, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 140}));
}

TEST(ThreeStarFilter, SeventeenStagesWithTheirProgress)
{
    const auto stages = ThreeStarStages();
    ASSERT_EQ(stages.size(), 17u);
    // Only the twelve stages after the first report progress, at 10, 20 and so on up to 120.
    EXPECT_FALSE(stages[0].progressAfter);
    for (std::size_t i = 1; i < 13; ++i)
        EXPECT_EQ(stages[i].progressAfter, static_cast<int>(i * 10)) << stages[i].name;
    for (std::size_t i = 13; i < 17; ++i)
        EXPECT_FALSE(stages[i].progressAfter) << stages[i].name;
}

TEST(ThreeStarFilter, OwnBaseListsThroughTheChain)
{
    struct Case {
        const char* base;  // as typed into the 大底 box
        void (*choose)(ThreeStarSettings&);
        const char* numbers;
        const char* summary;
    };
    const Case cases[] = {
        {"", [](ThreeStarSettings&) {}, "", " 共计直选：0注     共需投资0元"},
        {"123 456", [](ThreeStarSettings& s) { s.junkList = NumberList(3, {456}); }, "123", " 共计直选：1注     共需投资2元"},
        {"123 456 789\r\n112,234 567\t890 135",
         [](ThreeStarSettings& s) {
             // 胆码 1 2 3, two or three of them: 112 123 135 234 stay.
             s.bankerSetOne.digits = {false, true, true, true};
             s.bankerSetOne.keepCounts = {false, false, true, true};
             s.sumTailKills[6] = true;     // 123 (sum 6) goes
             s.groupPairKills[11] = true;  // "12": 112 goes
         },
         "135 234", " 共计直选：2注     共需投资4元"},
    };
    for (const Case& c : cases) {
        ThreeStarSettings settings;
        settings.useOwnBase = true;
        // Blanks, commas, CR/LF and tabs all separate numbers here.
        settings.ownBase = ReadNumberList(c.base, 3);
        c.choose(settings);
        const auto result = RunThreeStarFilter(settings);
        ASSERT_TRUE(result) << c.base;
        EXPECT_EQ(result->numbers.text(), c.numbers) << c.base;
        EXPECT_EQ(result->summary, c.summary) << c.base;
    }
}

TEST(ThreeStarFilter, OutputShowsARepeatOnceAtItsFirstPlace)
{
    // 7 is padded to 007, and the second 456 and second 123 are dropped, so the count and cost
    // cover three numbers.
    const ThreeStarResult result = ThreeStarOutput(NumberList(3, {456, 123, 456, 7, 123}));
    EXPECT_EQ(result.numbers.text(), "456 123 007");
    EXPECT_EQ(result.summary, " 共计直选：3注     共需投资6元");
}

TEST(ThreeStarFilter, StopsBetweenStages)
{
    const std::atomic<bool> cancelled = true;
    // A flag that is already set yields no result at all.
    EXPECT_FALSE(RunThreeStarFilter({}, {}, &cancelled));

    std::atomic<bool> midway = false;
    std::vector<int> positions;
    const auto result = RunThreeStarFilter(
        {},
        [&](int position) {
            positions.push_back(position);
            // Setting the flag while 50 is reported stops the chain before the next stage, so 60
            // never arrives.
            if (position == 50)
                midway = true;
        },
        &midway);
    EXPECT_FALSE(result);
    EXPECT_EQ(positions, (std::vector<int>{10, 20, 30, 40, 50}));
}

}  // namespace
}  // namespace karovi
