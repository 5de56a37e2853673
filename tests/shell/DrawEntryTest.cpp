/*
 * Checks CheckDrawEntry, which judges a typed period and five drawn digits on their own and
 * against the rows already in the draw list. The tables show three rules. A period must be plain
 * ASCII digits within an exact numeric range. The digits must be exactly five ASCII characters. A
 * period already listed is refused by its numeric value. Each problem kind must also have a
 * non-empty message.
 */
#include <gtest/gtest.h>

#include "shell/DrawEntry.h"

namespace karovi {
namespace {

// One row of expectations: the typed period, the typed digits, and the single problem
// CheckDrawEntry should report for them.
struct Case {
    const char* period;
    const char* digits;
    DrawEntryProblem problem;
};

TEST(DrawEntry, AcceptsOnlyADigitPeriodAndFiveDigits)
{
    // The list is empty here, so only the format rules apply. A leading blank, a minus sign and
    // full-width digits are all refused rather than trimmed or converted.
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
        EXPECT_EQ(CheckDrawEntry(c.period, c.digits, {}), c.problem) << c.period << " / " << c.digits;
    EXPECT_FALSE(DrawEntryMessage(DrawEntryProblem::Period).empty());
    EXPECT_FALSE(DrawEntryMessage(DrawEntryProblem::Digits).empty());
}

TEST(DrawEntry, RefusesAPeriodTheListHoldsAlready)
{
    // The second row has empty digits, and the third holds an 18-digit period so the exact
    // comparison can be tried one unit away from it.
    const DrawRows list = {{"180412120", "11111"}, {"180412119", ""}, {"123456789012345678", "22222"}};
    const Case cases[] = {
        {"180412121", "35728", DrawEntryProblem::None},
        {"180412120", "35728", DrawEntryProblem::Exists},
        {"180412119", "35728", DrawEntryProblem::Exists},           // a row not drawn yet counts too
        {"0180412120", "35728", DrawEntryProblem::Exists},          // the same value
        {"123456789012345678", "35728", DrawEntryProblem::Exists},  // exact at 18 digits
        {"123456789012345679", "35728", DrawEntryProblem::None},
        {"180412120", "3572", DrawEntryProblem::Exists},             // the period is named first
        {"18041212x", "35728", DrawEntryProblem::Period},
    };
    // A listed period is reported ahead of bad digits. A malformed period is reported as Period
    // even though its prefix matches a listed one.
    for (const Case& c : cases)
        EXPECT_EQ(CheckDrawEntry(c.period, c.digits, list), c.problem) << c.period << " / " << c.digits;
    EXPECT_FALSE(DrawEntryMessage(DrawEntryProblem::Exists).empty());
}

}  // namespace
}  // namespace karovi
