#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/PlayTable.h"
#include "engine/PlanState.h"

namespace karovi {

class RecordDatabase;

// What the settings database keeps for the plans: record n holds play n's 期数 and 码数 items
// and its applied formula; record 1 also the marks, brackets and counts of the settings
// mirror, and records 1 to 11 the group names (参数).
struct StoredPlay {
    int periodsIndex = 0;
    int codesIndex = 0;
    std::string formula;
};

struct StoredPlans {
    std::array<StoredPlay, kPlayCount> plays;  // play order (index = number - 1)
    SettingsMirror mirror;
};

// Reads every play's record, each as one locked unit. The mirror starts from `mirror` and
// takes the stored texts.
StoredPlans LoadStoredPlans(RecordDatabase& db, const SettingsMirror& mirror);

// Stores one play's 期数 and 码数 items and its applied formula in one transaction: all three,
// or (false) none of them.
bool SaveStoredPlay(RecordDatabase& db, int playNumber, const StoredPlay& play);

}  // namespace karovi
