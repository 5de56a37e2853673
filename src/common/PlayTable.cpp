/*
 * Holds the fixed tables of the eleven position groups and the 45 plays as constexpr arrays, and
 * answers lookups over them by number, name or group. Plays sit in number order, so PlayByNumber
 * indexes directly. Groups sit in PositionGroup order, so GroupOf casts the enum to an index. The
 * refresh order is a second array of pointers into the play table, built at compile time. The
 * control-name helpers only join a fixed prefix with the play's name.
 */
#include "common/PlayTable.h"

#include <stdexcept>

namespace karovi {
namespace {

using enum PlayKind;
using G = PositionGroup;

// Entries must stay in PositionGroup's declaration order, because GroupOf uses the enum value as
// the index. positions lists 1-based digit places, so 后三 is "345".
constexpr std::array<GroupInfo, 11> kGroups{{
    {G::Ge, "个位", "5", "编辑框_个位参数", FavouritesGroup::Position},
    {G::Shi, "十位", "4", "编辑框_十位参数", FavouritesGroup::Position},
    {G::Bai, "百位", "3", "编辑框_百位参数", FavouritesGroup::Position},
    {G::Qian, "千位", "2", "编辑框_千位参数", FavouritesGroup::Position},
    {G::Wan, "万位", "1", "编辑框_万位参数", FavouritesGroup::Position},
    {G::Hou2, "后二", "45", "编辑框_后二参数", FavouritesGroup::TwoStar},
    {G::Qian2, "前二", "12", "编辑框_前二参数", FavouritesGroup::TwoStar},
    {G::Hou3, "后三", "345", "编辑框_后三参数", FavouritesGroup::ThreeStar},
    {G::Zhong3, "中三", "234", "编辑框_中三参数", FavouritesGroup::ThreeStar},
    {G::Qian3, "前三", "123", "编辑框_前三参数", FavouritesGroup::ThreeStar},
    {G::Wu, "五星", "12345", "编辑框_五星参数", FavouritesGroup::Position},
}};

// Entry i must hold play i+1. Fields follow Play's declaration order, and searchListsWithoutDraws
// defaults to false where left out. Inner tabs are shared: 选择夹_后二 holds the 前二 pages 0-6 and the
// 后二 pages 7-10. Plays 12-15 and 45 sit on 选择夹_个1.
constexpr std::array<Play, kPlayCount> kPlays{{
    {1, "个位定位", G::Ge, Position, 4, false, "选择夹_个", 0, "个位"},
    {2, "个位大小", G::Ge, BigSmall, 0, true, "选择夹_个", 1, "个小"},
    {3, "个位单双", G::Ge, OddEven, 0, true, "选择夹_个", 2, "个双"},
    {4, "十位定位", G::Shi, Position, 4, false, "选择夹_个", 3, "十位"},
    {5, "十位大小", G::Shi, BigSmall, 0, true, "选择夹_个", 4, "十小"},
    {6, "十位单双", G::Shi, OddEven, 0, true, "选择夹_个", 5, "十双"},
    {7, "百位定位", G::Bai, Position, 4, false, "选择夹_个", 6, "百位"},
    {8, "百位大小", G::Bai, BigSmall, 0, true, "选择夹_个", 7, "百小"},
    {9, "百位单双", G::Bai, OddEven, 0, true, "选择夹_个", 8, "百双"},
    {10, "千位定位", G::Qian, Position, 4, false, "选择夹_个", 9, "千个"},
    {11, "千位大小", G::Qian, BigSmall, 0, true, "选择夹_个", 10, "千小"},
    {12, "千位单双", G::Qian, OddEven, 0, true, "选择夹_个1", 0, "千双"},
    {13, "万位定位", G::Wan, Position, 4, false, "选择夹_个1", 1, "万位"},
    {14, "万位大小", G::Wan, BigSmall, 0, true, "选择夹_个1", 2, "万小"},
    {15, "万位单双", G::Wan, OddEven, 0, true, "选择夹_个1", 3, "万双"},
    {16, "后二定位", G::Hou2, Position, 6, false, "选择夹_后二", 7, "定位", true},
    {17, "后二胆码", G::Hou2, Bold, 2, false, "选择夹_后二", 8, "胆码", true},
    {18, "后二杀码", G::Hou2, Kill, 1, false, "选择夹_后二", 9, "杀码", true},
    {19, "后二跨度", G::Hou2, Span, 1, false, "选择夹_后二", 10, "跨度", true},
    {20, "后二合尾", G::Hou2, SumTail, 1, false, "选择夹_后二1", 0, "合尾", true},
    {21, "后二单双", G::Hou2, OddEven, 1, true, "选择夹_后二1", 1, "单双"},
    {22, "后二大小", G::Hou2, BigSmall, 1, true, "选择夹_后二1", 2, "大小"},
    {23, "前二定位", G::Qian2, Position, 6, false, "选择夹_后二", 0, "定位"},
    {24, "前二胆码", G::Qian2, Bold, 6, false, "选择夹_后二", 1, "胆码"},
    {25, "前二杀码", G::Qian2, Kill, 6, false, "选择夹_后二", 2, "杀码"},
    {26, "前二跨度", G::Qian2, Span, 6, false, "选择夹_后二", 3, "跨度", true},
    {27, "前二合尾", G::Qian2, SumTail, 6, false, "选择夹_后二", 4, "合尾"},
    {28, "前二单双", G::Qian2, OddEven, 1, true, "选择夹_后二", 5, "单双"},
    {29, "前二大小", G::Qian2, BigSmall, 1, true, "选择夹_后二", 6, "大小"},
    {30, "后三定位", G::Hou3, Position, 7, false, "选择夹_后三", 0, "定位", true},
    {31, "后三胆码", G::Hou3, Bold, 2, false, "选择夹_后三", 1, "胆码", true},
    {32, "后三杀码", G::Hou3, Kill, 0, false, "选择夹_后三", 2, "杀码", true},
    {33, "后三跨度", G::Hou3, Span, 0, false, "选择夹_后三", 3, "跨度", true},
    {34, "后三合尾", G::Hou3, SumTail, 7, false, "选择夹_后三", 4, "合尾", true},
    {35, "中三定位", G::Zhong3, Position, 7, false, "选择夹_中三", 0, "定位", true},
    {36, "中三胆码", G::Zhong3, Bold, 7, false, "选择夹_中三", 1, "胆码", true},
    {37, "中三杀码", G::Zhong3, Kill, 7, false, "选择夹_中三", 2, "杀码", true},
    {38, "中三跨度", G::Zhong3, Span, 7, false, "选择夹_中三", 3, "跨度", true},
    {39, "中三合尾", G::Zhong3, SumTail, 7, false, "选择夹_中三", 4, "合尾", true},
    {40, "前三定位", G::Qian3, Position, 7, false, "选择夹_前三", 0, "前式", true},
    {41, "前三胆码", G::Qian3, Bold, 7, false, "选择夹_前三", 1, "前胆", true},
    {42, "前三杀码", G::Qian3, Kill, 7, false, "选择夹_前三", 2, "前杀", true},
    {43, "前三跨度", G::Qian3, Span, 7, false, "选择夹_前三", 3, "前跨", true},
    {44, "前三合尾", G::Qian3, SumTail, 7, false, "选择夹_前三", 4, "前合", true},
    {45, "五星定位", G::Wu, Position, 4, false, "选择夹_个1", 5, "五星"},
}};

constexpr std::array<const Play*, kPlayCount> makeRefreshOrder()
{
    // 15 + 1 + 29 pointers fill all 45 slots, so none stays null.
    std::array<const Play*, kPlayCount> order{};
    int at = 0;
    for (int n = 1; n <= 15; ++n)
        order[at++] = &kPlays[n - 1];
    // kPlays[44] is play 45, placed right after the single-position plays.
    order[at++] = &kPlays[44];
    for (int n = 16; n <= 44; ++n)
        order[at++] = &kPlays[n - 1];
    return order;
}

// Evaluated at compile time; the pointers stay valid because kPlays has static storage.
constexpr std::array<const Play*, kPlayCount> kRefreshOrder = makeRefreshOrder();

std::string controlName(std::string_view prefix, const Play& play)
{
    std::string name(prefix);
    name += play.name;
    return name;
}

}  // namespace

// The spans view the static arrays directly.
std::span<const Play, kPlayCount> PlayTable() { return kPlays; }
std::span<const Play* const, kPlayCount> RefreshOrder() { return kRefreshOrder; }

const Play& PlayByNumber(int number)
{
    // Numbers outside 1..45 throw std::out_of_range rather than index the table.
    if (number < 1 || number > kPlayCount)
        throw std::out_of_range("play number");
    return kPlays[number - 1];
}

const Play* FindPlay(std::string_view name)
{
    // Linear scan comparing the exact bytes of the name; the first match wins.
    for (const Play& play : kPlays)
        if (play.name == name)
            return &play;
    return nullptr;
}

// No range check: the cast is valid only for the eleven enumerators.
const GroupInfo& GroupOf(PositionGroup group) { return kGroups[static_cast<int>(group)]; }

// Each helper appends the play name to its prefix, e.g. RefreshButtonName of play 1 gives
// 按钮_刷新计划_个位定位.
std::string PlanBoxName(const Play& play) { return controlName("编辑框_", play); }
std::string PeriodsComboName(const Play& play) { return controlName("组合框_期数_", play); }
std::string CodesComboName(const Play& play) { return controlName("组合框_码数_", play); }
std::string RateComboName(const Play& play) { return controlName("正确率_", play); }
std::string RefreshButtonName(const Play& play) { return controlName("按钮_刷新计划_", play); }
std::string SearchButtonName(const Play& play) { return controlName("按钮_搜索公式_", play); }
std::string SaveButtonName(const Play& play) { return controlName("按钮_保存设置_", play); }
std::string SendBoxName(const Play& play) { return controlName("选择框_搜藏夹_", play); }

}  // namespace karovi
