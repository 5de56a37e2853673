#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace karovi {

// The roll-up menu beside the play pages: groups of items, each item selecting a main page and a
// page of one inner tab control, or (group 11) opening a tool window.
struct RollUpGroup {
    std::string_view caption;
    std::span<const std::string_view> items;
};

struct PageTarget {
    int mainPage;                // page of 选择夹_主菜单
    std::string_view innerTab;   // objectName of the inner tab control
    int innerPage;
};

enum class ToolWindow { ThreeStarFilter, TwoStarFilter, ListConversion, DoublingCalculator, GroupSendSettings };

std::span<const RollUpGroup> RollUpGroups();

// The pages an item selects; nothing for a pair the menu does not list or for a tool item.
std::optional<PageTarget> RollUpTarget(int group, int item);
// The tool window an item of group 11 opens.
std::optional<ToolWindow> RollUpTool(int group, int item);

}  // namespace karovi
