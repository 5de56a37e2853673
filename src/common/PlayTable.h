#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace karovi {

// The eleven position groups; the value is also the record (minus one) of the group's
// display name (field 参数, records 1 to 11).
enum class PositionGroup { Ge, Shi, Bai, Qian, Wan, Hou2, Qian2, Hou3, Zhong3, Qian3, Wu };

enum class PlayKind {
    Position,  // 定位
    BigSmall,  // 大小
    OddEven,   // 单双
    Bold,      // 胆码
    Kill,      // 杀码
    Span,      // 跨度
    SumTail,   // 合尾
};

enum class FavouritesGroup { Position, TwoStar, ThreeStar };  // 定位, 二星, 三星

struct Play {
    int number;                   // 1..45, also the play's settings record
    std::string_view name;        // four characters, e.g. "后二胆码"; suffix of every panel control
    PositionGroup group;
    PlayKind kind;
    int defaultCodeIndex;         // index of the 码数 item selected at creation
    bool codeCountFixed;          // the 码数 combo is disabled (大小 and 单双 plays)
    std::string_view innerTab;    // objectName of the inner tab control that holds the panel
    int innerPage;                // page index within it
    std::string_view pageCaption;
    // A search over a draw list without a newest period still reaches the best-formula list,
    // replacing the list of an earlier search; those of the other plays end before it.
    bool searchListsWithoutDraws = false;
};

struct GroupInfo {
    PositionGroup group;
    std::string_view name;         // "个位", "后二", ...
    std::string_view positions;    // 1-based digit positions as characters, e.g. "45"
    std::string_view nameBox;      // the mirror box with the group's display name
    FavouritesGroup favourites;
};

inline constexpr int kPlayCount = 45;

// Plays in play order (index = number - 1).
std::span<const Play, kPlayCount> PlayTable();
// Plays 1-15, 45, 16-44: the order of a full refresh.
std::span<const Play* const, kPlayCount> RefreshOrder();

const Play& PlayByNumber(int number);            // 1..45
const Play* FindPlay(std::string_view name);     // nullptr when no play has that name
const GroupInfo& GroupOf(PositionGroup group);
inline const GroupInfo& GroupOf(const Play& play) { return GroupOf(play.group); }

// Names of the panel controls of a play.
std::string PlanBoxName(const Play& play);        // 编辑框_<name>
std::string PeriodsComboName(const Play& play);   // 组合框_期数_<name>
std::string CodesComboName(const Play& play);     // 组合框_码数_<name>
std::string RateComboName(const Play& play);      // 正确率_<name>
std::string RefreshButtonName(const Play& play);  // 按钮_刷新计划_<name>
std::string SearchButtonName(const Play& play);   // 按钮_搜索公式_<name>
std::string SaveButtonName(const Play& play);     // 按钮_保存设置_<name>
std::string SendBoxName(const Play& play);        // 选择框_搜藏夹_<name>

}  // namespace karovi
