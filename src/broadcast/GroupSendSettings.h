#pragma once

#include <string>

namespace karovi {

// What the group send posts and whether a full plan refresh posts by itself. The 群发设置
// window sets them; they live for the run and are not stored, so every start begins with all
// of them off. A flag counts only when it equals 1.
struct GroupSendSettings {
    int sendThreeStarPlans = 0;
    int sendTwoStarPlans = 0;
    int sendPositionPlans = 0;
    int sendDrawNotice = 0;
    int sendSuffix = 0;
    std::string suffixText;  // the advert words
    int autoGroupSend = 0;   // 1: every full plan refresh ends with a group send

    bool operator==(const GroupSendSettings&) const = default;
};

inline bool IsFlagSet(int flag) { return flag == 1; }

}  // namespace karovi
