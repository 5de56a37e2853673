#include <gtest/gtest.h>

#include "shell/DrawEntry.h"

namespace karovi {
namespace {

TEST(DrawEntry, AcceptsOnlyADigitPeriodAndFiveDigits)
{
    struct Case {
        const char* period;
        const char* digits;
        DrawEntryProblem problem;
    };
    const Case cases[] = {
        {"180412024", "35728", DrawEntryProblem::None},
        {"1", "00000", DrawEntryProblem::None},
        {"", "35728", DrawEntryProblem::Period},
        {"18041202a", "35728", DrawEntryProblem::Period},
        {" 180412024", "35728", DrawEntryProblem::Period},
        {"-5", "35728", DrawEntryProblem::Period},
        {"1234567890123456789", "35728", DrawEntryProblem::Period},  // past the exact range
        {"180412024", "3572", DrawEntryProblem::Digits},
        {"180412024", "357281", DrawEntryProblem::Digits},
        {"180412024", "3572a", DrawEntryProblem::Digits},
        {"180412024", "", DrawEntryProblem::Digits},
        {"180412024", "３５７２８", DrawEntryProblem::Digits},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckDrawEntry(c.period, c.digits), c.problem) << c.period << " / " << c.digits;
    EXPECT_FALSE(DrawEntryMessage(DrawEntryProblem::Period).empty());
    EXPECT_FALSE(DrawEntryMessage(DrawEntryProblem::Digits).empty());
}

}  // namespace
}  // namespace karovi
