/*
 * Runs CheckPrize over a table of result texts and entries. The entry, after trimming whitespace,
 * must be exactly three digits. It wins only when it equals a whole item of the result split by
 * spaces, commas or line breaks, so 123 inside 0123 is not found, and texts such as "*" never
 * match.
 */
#include <gtest/gtest.h>

#include "tools3/PrizeCheck.h"

namespace karovi {
namespace {

TEST(PrizeCheck, WholeThreeDigitItemsOnly)
{
    struct Case {
        const char* result;
        const char* entry;
        PrizeCheck expected;
    };
    const Case cases[] = {
        {"012 345 ", "345", PrizeCheck::Won},
        {"012 345", "012", PrizeCheck::Won},
        {"012\r\n345\r\n", " 345 ", PrizeCheck::Won},
        {"012,345", "345", PrizeCheck::Won},
        {"012 345 ", "12", PrizeCheck::NeedsThreeDigits},   // two digits are no draw
        {"012 345 ", "", PrizeCheck::NeedsThreeDigits},
        {"012 345 ", "1234", PrizeCheck::NeedsThreeDigits},
        {"012 345 ", "1a2", PrizeCheck::NeedsThreeDigits},
        {"0123 45", "123", PrizeCheck::NotFound},            // inside a longer item
        {"*", "123", PrizeCheck::NotFound},
        {"", "123", PrizeCheck::NotFound},
        {"缩水中...请稍后...", "123", PrizeCheck::NotFound},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckPrize(c.result, c.entry), c.expected) << c.result << " / " << c.entry;
}

}  // namespace
}  // namespace karovi
