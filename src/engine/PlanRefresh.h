#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/DrawRow.h"
#include "common/PlayTable.h"
#include "engine/PlanState.h"

namespace karovi {

// What one play's plan reads of its panel and of the applied formulas.
struct PlayPlanSettings {
    std::string formula;     // AppliedFormula
    int periods = 3;         // integer of the 期数 combo's text
    int codes = 0;           // integer of the 码数 combo's text
    bool favourite = false;  // 添加群发 ticked
    std::string boxText;     // the plan box's current text
};

// Everything a full refresh reads, copied on the UI thread.
struct PlansSnapshot {
    DrawRows rows;
    std::string startPeriod;
    SettingsMirror mirror;
    std::array<PlayPlanSettings, kPlayCount> plays;  // play order (index = number - 1)
};

struct PlansOutcome {
    std::array<std::optional<std::string>, kPlayCount> boxes;  // play order; nullopt: unchanged
    Favourites favourites;
};

// Runs every play in refresh order (1-15, 45, 16-44) and gathers the favourites texts.
PlansOutcome RefreshPlans(const DrawRows& rows, std::string_view startPeriod, const SettingsMirror& mirror,
                          std::span<const PlayPlanSettings, kPlayCount> plays);
PlansOutcome RefreshPlans(const PlansSnapshot& snapshot);

// The value a play reads from a combo whose items are "1".."itemCount": the selected item's
// number, 0 when nothing is selected (index -1).
inline int ComboValue(int index, int itemCount)
{
    if (index < 0 || itemCount < 1)
        return 0;
    return (index < itemCount ? index : itemCount - 1) + 1;
}

inline constexpr int kPeriodItems = 20;  // 期数 "1".."20"
inline constexpr int kCodeItems = 9;     // 码数 "1".."9"
inline constexpr int kDefaultPeriodIndex = 2;

}  // namespace karovi
