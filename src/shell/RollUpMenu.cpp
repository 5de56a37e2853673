/*
 * Defines the twelve groups of the roll-up menu, each a caption with its item texts, and maps a
 * clicked item to where it leads by the group's and item's positions. Items of groups 0 to 10
 * resolve to a page target made of a page number, a tab-widget name and a tab index. Items of
 * group 11 resolve to a tool window, and each function returns nothing for the groups the other
 * one handles.
 */
#include "shell/RollUpMenu.h"

#include <array>

namespace karovi {
namespace {

using namespace std::string_view_literals;

constexpr std::array kQian3{"前三复式"sv, "前三胆码"sv, "前三杀码"sv, "前三跨度"sv, "前三合尾"sv};
constexpr std::array kZhong3{"中三复式"sv, "中三胆码"sv, "中三杀码"sv, "中三跨度"sv, "中三合尾"sv};
constexpr std::array kHou3{"后三复式"sv, "后三胆码"sv, "后三杀码"sv, "后三跨度"sv, "后三合尾"sv};
constexpr std::array kQian2{"前二复式"sv, "前二胆码"sv, "前二杀码"sv, "前二跨度"sv, "前二合尾"sv, "前二单双"sv, "前二大小"sv};
constexpr std::array kHou2{"后二复式"sv, "后二胆码"sv, "后二杀码"sv, "后二跨度"sv, "后二合尾"sv, "后二单双"sv, "后二大小"sv};
constexpr std::array kWan{"万位定位"sv, "万位大小"sv, "万位单双"sv};
constexpr std::array kQian{"千位定位"sv, "千位大小"sv, "千位单双"sv};
constexpr std::array kBai{"百位定位"sv, "百位大小"sv, "百位单双"sv};
constexpr std::array kShi{"十位定位"sv, "十位大小"sv, "十位单双"sv};
constexpr std::array kGe{"个位定位"sv, "个位大小"sv, "个位单双"sv};
constexpr std::array kMixed{"五星胆码"sv, "定位综合"sv, "二星综合"sv, "三星综合"sv};
constexpr std::array kTools{"三星缩水"sv, "二星缩水"sv, "交集工具"sv, "倍投工具"sv, "群发设置"sv};

// Group indices 0 to 11 follow this order, which RollUpTarget and RollUpTool depend on.
const std::array<RollUpGroup, 12> kGroups{{
    {"前三计划", kQian3},
    {"中三计划", kZhong3},
    {"后三计划", kHou3},
    {"前二计划", kQian2},
    {"后二计划", kHou2},
    {"万位计划", kWan},
    {"千位计划", kQian},
    {"百位计划", kBai},
    {"十位计划", kShi},
    {"个位计划", kGe},
    {"五星及综合", kMixed},
    {"常用工具", kTools},
}};

}  // namespace

std::span<const RollUpGroup> RollUpGroups() { return kGroups; }

std::optional<PageTarget> RollUpTarget(int group, int item)
{
    // Group 11, the tools, is rejected here and answered by RollUpTool; an item past the end of
    // its group's list also gives nothing.
    if (group < 0 || group > 10 || item < 0 || item >= static_cast<int>(kGroups[group].items.size()))
        return std::nullopt;
    switch (group) {
    case 0: return PageTarget{0, "选择夹_前三", item};
    case 1: return PageTarget{1, "选择夹_中三", item};
    case 2: return PageTarget{2, "选择夹_后三", item};
    case 3: return PageTarget{3, "选择夹_后二", item};
    // For 后二, items 0 to 3 go to tabs 7 to 10 of page 3 and the rest to tabs 0 to 2 of page 4; for
    // example, item 5 gives page 4, tab 1.
    case 4: return item <= 3 ? PageTarget{3, "选择夹_后二", 7 + item} : PageTarget{4, "选择夹_后二1", item - 4};
    case 5: return PageTarget{7, "选择夹_个1", 1 + item};
    // For 千位, items 0 and 1 go to tabs 9 and 10 of page 6, and item 2 to tab 0 of page 7.
    case 6: return item <= 1 ? PageTarget{6, "选择夹_个", 9 + item} : PageTarget{7, "选择夹_个1", 0};
    case 7: return PageTarget{6, "选择夹_个", 6 + item};
    case 8: return PageTarget{6, "选择夹_个", 3 + item};
    case 9: return PageTarget{6, "选择夹_个", item};
    case 10: {
        // One target per item of 五星及综合, in the same order; the bounds check above keeps the item
        // below 4.
        static constexpr std::array<PageTarget, 4> mixed{{
            {7, "选择夹_个1", 5}, {7, "选择夹_个1", 4}, {4, "选择夹_后二1", 3}, {2, "选择夹_后三", 5}}};
        return mixed[item];
    }
    }
    return std::nullopt;
}

std::optional<ToolWindow> RollUpTool(int group, int item)
{
    if (group != 11 || item < 0 || item > 4)
        return std::nullopt;
    // Items 0 to 4 become the enum's first five values in order, so the enum order has to match
    // kTools.
    return static_cast<ToolWindow>(item);
}

}  // namespace karovi
