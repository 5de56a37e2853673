/*
 * Validates a draw typed by hand in a fixed order (period form, then duplication in the list, then
 * the digits) and maps each problem to the message shown to the user.
 */
#include "shell/DrawEntry.h"

#include <algorithm>

#include "common/PeriodText.h"

namespace karovi {

namespace {
// Eighteen decimal digits, at most 999999999999999999, always fit in a signed 64-bit integer.
constexpr std::size_t kMaxPeriodDigits = 18;
}

DrawEntryProblem CheckDrawEntry(std::string_view period, std::string_view digits, const DrawRows& list)
{
    bool periodOk = !period.empty() && period.size() <= kMaxPeriodDigits
        && std::all_of(period.begin(), period.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!periodOk)
        return DrawEntryProblem::Period;
    const std::int64_t value = PeriodValue(period);
    // The duplicate check comes before the digits check, so a repeated period is reported even
    // when its digits are also wrong.
    if (std::any_of(list.begin(), list.end(), [value](const DrawRow& row) { return PeriodValue(row.period) == value; }))
        return DrawEntryProblem::Exists;
    if (!IsDrawn(std::string(digits)))
        return DrawEntryProblem::Digits;
    return DrawEntryProblem::None;
}

std::string_view DrawEntryMessage(DrawEntryProblem problem)
{
    switch (problem) {
    case DrawEntryProblem::Period:
        return "期数只能由数字组成（1到18位），例如 180412023。号码没有添加。";
    case DrawEntryProblem::Exists:
        return "这一期已在开奖列表中。号码没有添加。";
    case DrawEntryProblem::Digits:
        return "码数必须是5个0到9的数字，例如 35728。号码没有添加。";
    case DrawEntryProblem::None:
        break;
    }
    // None, and any value outside the enum, gives an empty message.
    return {};
}

}  // namespace karovi
