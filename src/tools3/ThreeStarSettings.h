#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/NumberList.h"

namespace karovi {

// Everything one run of the three-star filter reads. The window fills it once, when 缩水 is
// clicked, from the state of its controls; the run reads nothing else. Each field names the
// controls it comes from. A default-constructed value chooses nothing: the run then gives all
// 1,000 numbers.

// Ten digits picked in a row of digit labels (a label shown grey is picked) or ticked in a row
// of ten digit boxes; index = digit.
using DigitChoice = std::array<bool, 10>;

// 胆码组1 and 胆码组2: keep the numbers by how many of the picked digits they hold.
struct BankerDigits {
    DigitChoice digits{};              // 胆码0-胆码9 (set 2: 胆码20-胆码29) shown grey
    std::array<bool, 4> keepCounts{};  // 出0个-出3个: 选择框56-选择框59 (set 2: 选择框61-选择框64)
};

// The value boxes of 杀两码综合, in the order the fields are kept.
enum class PairValue {
    BaiShiDiff,    // 编辑框9  百十差   百 - 十
    BaiGeDiff,     // 编辑框8  百个差   百 - 个
    ShiGeDiff,     // 编辑框7  十个差   十 - 个
    BaiShiSum,     // 编辑框12 百十合   百 + 十
    BaiGeSum,      // 编辑框11 百个合   百 + 个
    ShiGeSum,      // 编辑框10 十个合   十 + 个
    TailSumTotal,  // 编辑框14 位合总值 the units of 百+十, 十+个 and 百+个, added
    DiffTotal,     // 编辑框13 位差总值 |百-十| + |十-个| + |百-个|
    WeightedSum,   // 编辑框15 位积合   百 + the units of 2×十 + the units of 3×个
};
inline constexpr int kPairValueCount = 9;

// The boxes of 杀混合.
struct MixedShapeKills {
    bool roadZero = false;    // 选择框119 "000路"
    bool roadOne = false;     // 选择框120 "111路"
    bool roadTwo = false;     // 选择框121 "222路"
    bool straights = false;   // 选择框122 "顺 子"
    bool groupThree = false;  // 选择框124 "组 三" (the triples too)
    bool groupSix = false;    // 选择框125 "组 六"
};

// Two of the three positions; the order of the fields that take one per pair.
enum class DigitPair { BaiShi, BaiGe, ShiGe };

// One 定..两码合数 group: keep the numbers by how many of its two 合数 are ticked digits.
struct PairSumKeep {
    DigitChoice digits{};              // 选择框_<pairs>合数0-9
    std::array<bool, 3> keepCounts{};  // 选择框_<pairs>合数出0个-出2个 (必出0个-必出2个)
};

// The 合数 groups, in the order of their fields: the pairs whose 合数 each one counts.
enum class PairSumGroup {
    BaiShiAndBaiGe,  // 分组框17 定百十与百个两码合数, boxes 选择框_百十与百个合数...
    BaiShiAndShiGe,  // 分组框18 定百十与十个两码合数, boxes 选择框_百十与十个合数...
    BaiGeAndShiGe,   // 分组框19 定百个与十个两码合数, boxes 选择框_百个与十个合数...
};

// Captions of the 杀大小排列 and 杀奇偶排列 boxes in the order of their fields; the k-th
// character names the group of the k-th digit (大 56789, 小 01234, 单 13579, 双 02468).
inline constexpr std::array<std::string_view, 8> kSizePatterns = {
    "大大大", "大大小", "大小大", "大小小", "小小小", "小小大", "小大小", "小大大"};
inline constexpr std::array<std::string_view, 8> kParityPatterns = {
    "单单单", "单单双", "单双单", "单双双", "双双双", "双双单", "双单双", "双单单"};

// The digit pair of box k (0-based) of 杀组选二码: the 55 pairs ab with a <= b in ascending
// order, "00" "01" ... "09" "11" ... "99"; GroupPairCaption(0) == "00", (10) == "11".
std::string GroupPairCaption(int box);
inline constexpr int kGroupPairCount = 55;

// The 0/1/2-road pattern of box k of 杀012路, k read as three base-3 digits: 0 "000", 5 "012".
std::string RoadPatternCaption(int box);
inline constexpr int kRoadPatternCount = 27;

struct ThreeStarSettings {
    // Start list.
    bool useOwnBase = false;  // 选择框_大底 ticked
    NumberList ownBase;       // 编辑框结果1, read as its focus loss reads it: ReadNumberList(text, 3)

    // Stage 1, 胆码组1, and its extra rule.
    BankerDigits bankerSetOne;
    bool atLeastTwoBankers = false;  // 选择框60 "必出2个以上(组三等于1)"
    // Stage 2, 胆码组2.
    BankerDigits bankerSetTwo;

    // Stage 3: position kills, rows 百 十 个: 后三百标签d, 后三十标签d, 后三个标签d shown grey.
    std::array<DigitChoice, 3> positionKills{};
    // Stage 3: 杀两码综合, the text of each value box, indexed by PairValue.
    std::array<std::string, kPairValueCount> pairValueKills;

    // Stage 4.
    DigitChoice sumTailKills{};  // 杀合尾: 三星合尾0-三星合尾9
    DigitChoice spanKills{};     // 杀跨度: 选择框93-选择框102 for the spans 0-9

    // Stage 5, 杀和值, index = digit sum: 选择框66-选择框92 for 0-26, 选择框65 for 27.
    std::array<bool, 28> sumKills{};

    // Stage 6, 杀混合.
    MixedShapeKills mixedShapeKills;

    // Stage 7, 杀组选二码: 选择框1-选择框55 at index 0-54, see GroupPairCaption.
    std::array<bool, kGroupPairCount> groupPairKills{};

    // Stage 8.
    NumberList junkList;  // 编辑框_垃圾大底, read as its focus loss reads it: ReadNumberList(text, 3, ItemPatterns::Anywhere)
    std::array<std::string, 3> junkCompound;  // 垃圾复式过滤: the texts of 编辑框16 (百), 编辑框17 (十), 编辑框18 (个)

    // Stages 9 and 10, in the order of kSizePatterns and kParityPatterns.
    std::array<bool, 8> sizePatternKills{};    // 杀大小排列: 选择框103-选择框110
    std::array<bool, 8> parityPatternKills{};  // 杀奇偶排列: 选择框115-选择框118, then 选择框111-选择框114

    // Stages 11 to 13, 杀二码组合, indexed by DigitPair: the texts of 编辑框21 (百十), 编辑框22
    // (百个) and 编辑框23 (十个).
    std::array<std::string, 3> twoDigitComboKills;

    // Stages 14 to 16, indexed by PairSumGroup.
    std::array<PairSumKeep, 3> pairSumKeeps{};

    // Stage 17, 杀012路: 选择框_三星路000-选择框_三星路222, see RoadPatternCaption.
    std::array<bool, kRoadPatternCount> roadPatternKills{};
};

}  // namespace karovi
