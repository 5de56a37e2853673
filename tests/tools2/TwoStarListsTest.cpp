/*
 * Tests reading a two-star list out of free text and the four operations on two such lists, A and
 * B, which also take the start list of the last run.
 */
#include <gtest/gtest.h>

#include "tools2/TwoStarLists.h"

namespace karovi {
namespace {

// Every two-digit window of each run of ASCII digits is read, duplicates dropped and the result
// sorted. "345" gives 34 and 45, and lone digits give nothing. For example, "1,2,12,345" becomes
// "12 34 45 ".
TEST(TwoStarListsTest, ReadsEveryPairFoundAnywhere)
{
    const struct {
        const char* text;
        const char* list;
    } cases[] = {
        {"1,2,12,345", "12 34 45 "},
        {"05\r\n17\r\n05", "05 17 "},
        {"99 88\n77\r66\t55,44", "44 55 66 77 88 99 "},
        {"1 2 3", ""},
        {"", ""},
        {"大底：１２ 34", "34 "},  // full-width digits are no digits
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadTwoStarList(c.text).text(), c.list) << c.text;
}

// Each case gives the operation, A, B and a start list. Only Merge is shown to depend on the start
// list: "01 03 " merged with "04 " against the start "01 02 " keeps only 01. An empty A gives
// nothing for AMinusB and Intersect, while BMinusA then returns B whole.
TEST(TwoStarListsTest, OperationsOnAAndB)
{
    const std::string full = NumberList::All(2).text();
    const struct {
        ListOperation operation;
        const char* a;
        const char* b;
        std::string startList;
        const char* result;
    } cases[] = {
        {ListOperation::Merge, "01 02 03 ", "02 04 ", full, "01 02 03 04 "},
        {ListOperation::Intersect, "01 02 03 ", "02 04 ", full, "02 "},
        {ListOperation::BMinusA, "01 02 03 ", "02 04 ", full, "04 "},
        {ListOperation::AMinusB, "01 02 03 ", "02 04 ", full, "01 03 "},
        // The merge keeps only pairs of the last run's start list.
        {ListOperation::Merge, "01 03 ", "04 ", "01 02 ", "01 "},
        // Taking nothing away leaves the list; there is nothing to take from an empty one.
        {ListOperation::AMinusB, "01 03 ", "", full, "01 03 "},
        {ListOperation::BMinusA, "", "02 04 ", full, "02 04 "},
        {ListOperation::AMinusB, "", "02 04 ", full, ""},
        {ListOperation::Intersect, "", "02 04 ", full, ""},
        {ListOperation::Merge, "", "", full, ""},
        {ListOperation::AMinusB, "01 02 ", "01 02 ", full, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RunTwoStarListOperation(c.operation, c.a, c.b, c.startList).text(), c.result)
            << static_cast<int>(c.operation) << " " << c.a << "|" << c.b;
}

}  // namespace
}  // namespace karovi
