#pragma once

#include <string>
#include <vector>

namespace karovi {

// One draw of the history: its period text and its five digit characters
// (positions 1..5 = 万 千 百 十 个). Digits shorter than five characters mean "not drawn yet".
struct DrawRow {
    std::string period;
    std::string digits;

    bool operator==(const DrawRow&) const = default;
};

// The draw history, newest first, as the UI thread's list holds it; workers get copies.
using DrawRows = std::vector<DrawRow>;

}  // namespace karovi

namespace karovi {

// A draw counts as drawn when its digits text holds exactly five digits 0-9; plans and
// searches share this one rule.
inline bool IsDrawn(const std::string& digits)
{
    if (digits.size() != 5)
        return false;
    for (char c : digits)
        if (c < '0' || c > '9')
            return false;
    return true;
}

}  // namespace karovi
