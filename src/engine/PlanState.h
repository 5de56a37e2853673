#pragma once

#include <array>
#include <string>

#include "common/PlayTable.h"

namespace karovi {

// The main window's copies of the settings-window texts that every plan and search reads.
// Kept as a model owned by the UI thread; plan and search walks receive a copy.
struct SettingsMirror {
    std::string inProgress = "进行中...";  // 编辑框_进行中
    std::string hit = "中了√";            // 编辑框_中
    std::string miss = "挂了×";            // 编辑框_挂
    std::string leftBracket;               // 编辑框_左括号
    std::string rightBracket;              // 编辑框_右括号
    std::string formulaCount = "500";      // 编辑框_公式数
    std::string groupSendCount = "5";      // 编辑框_群发数量
    // Display names, indexed by PositionGroup (records 1 to 11 of field 参数).
    std::array<std::string, 11> groupNames{"个位", "十位", "百位", "千位", "万位", "后二",
                                           "前二", "后三", "中三", "前三", ""};

    const std::string& groupName(PositionGroup group) const { return groupNames[static_cast<int>(group)]; }
    bool operator==(const SettingsMirror&) const = default;
};

// The three favourites texts: 定位, 二星, 三星.
struct Favourites {
    std::array<std::string, 3> texts;

    std::string& of(FavouritesGroup group) { return texts[static_cast<int>(group)]; }
    const std::string& of(FavouritesGroup group) const { return texts[static_cast<int>(group)]; }
    void clear() { texts = {}; }
};

}  // namespace karovi
