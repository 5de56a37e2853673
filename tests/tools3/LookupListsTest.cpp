/*
 * Checks the shared three-digit lookup lists returned by ThreeStarLookups. It covers the size of
 * each list and span bucket and the order their text() output gives. It checks that the two
 * groups, and also the ten spans, each split all 1000 numbers with no number twice. It also checks
 * that chosen numbers fall in or out of the straight and road lists.
 */
#include <gtest/gtest.h>

#include <bitset>
#include <string>
#include <vector>

#include "tools3/LookupLists.h"

namespace karovi {
namespace {

TEST(ThreeStarLookups, SizesAndOrder)
{
    const ThreeStarLookupLists& lists = ThreeStarLookups();
    // 280 is the 270 numbers with exactly two equal digits plus the ten triples; 720 = 10 × 9 × 8
    // numbers with three different digits.
    EXPECT_EQ(lists.groupThree.count(), 280);
    EXPECT_EQ(lists.groupSix.count(), 720);
    // The sizes follow from digit classes: 4 × 4 × 4 = 64 from {0,3,6,9}, and 3 × 3 × 3 = 27 each
    // from {1,4,7} and {2,5,8}. 48 is eight runs of consecutive digits (012 to 789) times six
    // orders.
    EXPECT_EQ(lists.roadZero.count(), 64);
    EXPECT_EQ(lists.roadOne.count(), 27);
    EXPECT_EQ(lists.roadTwo.count(), 27);
    EXPECT_EQ(lists.straights.count(), 48);
    // For a span d of at least 1 the count is 6 · d · (10 − d), e.g. span 1 gives 6 × 1 × 9 = 54
    // and span 5 gives 150. Span 0 holds only the ten triples, and the ten sizes add up to 1000.
    const int spanSizes[10] = {10, 54, 96, 126, 144, 150, 144, 126, 96, 54};
    for (int span = 0; span < 10; ++span)
        EXPECT_EQ(lists.spans[span].count(), spanSizes[span]) << span;

    const std::string groupThree = lists.groupThree.text();
    EXPECT_TRUE(groupThree.starts_with("001 002 003 004 005 006 007 008 009 010 011 020 022 "));
    // The triples come after 998 rather than in numeric order, so the text lists the pair-shaped
    // numbers first and then appends 000 to 999.
    EXPECT_TRUE(groupThree.ends_with(" 998 000 111 222 333 444 555 666 777 888 999 "));
    EXPECT_TRUE(lists.groupSix.text().starts_with("012 013 "));
    EXPECT_TRUE(lists.groupSix.text().ends_with(" 986 987 "));
}

TEST(ThreeStarLookups, SpansAndGroupsEachCoverEveryNumberOnce)
{
    const ThreeStarLookupLists& lists = ThreeStarLookups();
    // A repeat fails at the number it hits. With no repeat, a total of 1000 entries means every
    // number from 000 to 999 is present.
    auto expectPartition = [](const std::vector<const NumberList*>& parts, const char* what) {
        std::bitset<1000> seen;
        int total = 0;
        for (const NumberList* part : parts)
            for (Number n : *part) {
                EXPECT_FALSE(seen.test(n)) << what << " " << n;
                seen.set(n);
                ++total;
            }
        EXPECT_EQ(total, 1000) << what;
    };
    expectPartition({&lists.groupThree, &lists.groupSix}, "groups");
    std::vector<const NumberList*> spans;
    for (const NumberList& span : lists.spans)
        spans.push_back(&span);
    expectPartition(spans, "spans");
}

TEST(ThreeStarLookups, ShapeMembers)
{
    const ThreeStarLookupLists& lists = ThreeStarLookups();
    // Straights are any order of three consecutive digits with no wrap from 9 to 0. So 089 and 901
    // stay out, as does 135, whose digits step by two.
    for (Number n : {12, 21, 102, 120, 201, 210, 789, 987})
        EXPECT_TRUE(lists.straights.contains(n)) << n;
    for (Number n : {89, 890, 19, 901, 135})
        EXPECT_FALSE(lists.straights.contains(n)) << n;
    EXPECT_TRUE(lists.roadZero.contains(0));
    EXPECT_TRUE(lists.roadZero.contains(999));
    EXPECT_TRUE(lists.roadZero.contains(369));
    // Checks through the text form that no road-one or road-two number holds a 0 digit.
    for (const NumberList* road : {&lists.roadOne, &lists.roadTwo})
        EXPECT_EQ(road->text().find('0'), std::string::npos);
    EXPECT_TRUE(lists.roadOne.contains(147));
    EXPECT_TRUE(lists.roadTwo.contains(825));
}

}  // namespace
}  // namespace karovi
