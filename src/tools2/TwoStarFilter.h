#pragma once

#include <array>
#include <bitset>
#include <string>

#include "tools2/TwoStarDigitKills.h"
#include "tools2/TwoStarRules.h"

namespace karovi {

// Keeps a pair by how many of its two positions hold a digit of `digits` (0, 1 or 2; a
// digit that appears twice in the pair counts twice). Filters with empty digits keep
// everything as it stands.
struct DigitCountFilter {
    std::string digits;
    std::array<bool, 3> keep{};  // 必出0个, 必出1个, 必出2个
};

// One row of the junk compounds: the pairs with a 十位 digit from `tens` and a 个位 digit
// from `units`; a row with either text empty kills nothing.
struct JunkRow {
    std::string tens;
    std::string units;
};

// Everything a run of the two-star filter reads, taken from the window at the click.
struct TwoStarSettings {
    bool useBase = false;  // start from the pairs of baseList instead of all 100 pairs
    std::string baseList;
    DigitCountFilter kill;  // 杀码
    // Bit i of entry g: check box i of rule group g is ticked.
    std::array<std::bitset<32>, kTwoStarRuleGroupCount> ticked{};
    std::string junkSingles;  // pairs to kill
    std::array<JunkRow, 3> junkRows{};
    TwoStarDigitKills digitKills;
    DigitCountFilter banker;  // 胆码

    void tick(TwoStarRuleGroupId group, int box) { ticked[static_cast<std::size_t>(group)].set(static_cast<std::size_t>(box)); }
};

struct TwoStarResult {
    std::string startList;   // the list the run started from
    std::string afterKills;  // after the kill-digit filter, the rules and the digit buttons
    std::string finalList;   // after the banker filter
    std::size_t count = 0;   // pairs in finalList
    std::string countText;   // "剩余" N "组！"
};

// The pairs that the rule groups, the junk singles, the junk rows and the digit buttons kill.
PairSet TwoStarKilledPairs(const TwoStarSettings& settings);

// A whole run: start list, kill-digit filter, every kill, banker filter and count. Every step
// keeps the order of what it keeps. The texts are two-digit NumberList texts: the full list
// has no blank after "99" until a filter rebuilds the list or a kill takes its last pair.
TwoStarResult RunTwoStarFilter(const TwoStarSettings& settings);

}  // namespace karovi
