/*
 * Describes the window's repeated controls as tables. Each check-box entry carries an objectName,
 * a caption, a grid cell and a setter that returns a reference into ThreeStarSettings.
 * BuildCheckGroups assembles the groups once, in the order of ThreeStarCheckGroupId, so
 * ThreeStarCheckGroupOf can index by id. The window creates one widget per entry in table order
 * and later assigns each box's tick through its setter. A box's position in its group's list is
 * therefore what ties the widget to its setting.
 */
#include "tools3/ui/ThreeStarControls.h"

#include <array>
#include <cassert>

namespace karovi {
namespace {

using Setting = std::function<bool&(ThreeStarSettings&)>;

// Appends the number in decimal, e.g. ("选择框", 93) gives "选择框93".
std::string Numbered(std::string_view prefix, int number)
{
    return std::string(prefix) + std::to_string(number);
}

// " 0" to " 9": the digit boxes show a blank before the digit.
std::string DigitCaption(int digit)
{
    // The digit must be 0 to 9, since it is added to '0' as a single character.
    return std::string(" ") + static_cast<char>('0' + digit);
}

// Ten digit boxes in one row of cells from `firstCell`.
std::vector<ThreeStarCheckBox> DigitBoxes(std::string_view prefix, int firstNumber, int firstCell,
                                          DigitChoice ThreeStarSettings::*field)
{
    // Box k is named prefix plus firstNumber + k and sits in cell firstCell + k, so the 杀跨度 boxes
    // run 选择框93 to 选择框102. Each setter captures the member pointer and the digit, so it picks the
    // same flag in whichever settings it is given.
    std::vector<ThreeStarCheckBox> boxes;
    for (int digit = 0; digit < 10; ++digit)
        boxes.push_back({Numbered(prefix, firstNumber + digit), DigitCaption(digit), firstCell + digit, 1,
                         [field, digit](ThreeStarSettings& s) -> bool& { return (s.*field)[static_cast<std::size_t>(digit)]; }});
    return boxes;
}

ThreeStarCheckGroup BankerGroup(ThreeStarCheckGroupId id, DigitRow row, std::string name, std::string caption,
                                std::string clearButton, int firstBox, BankerDigits ThreeStarSettings::*field)
{
    // Four columns, with the group's digit row above them. The counts 0 to 3 take cells 0 to 3 and
    // are named from firstBox on, so group 1 uses 选择框56 to 选择框59 and group 2 uses 选择框61 to 选择框64.
    ThreeStarCheckGroup group{id, std::move(name), std::move(caption), 4, std::move(clearButton), row, {}};
    for (int count = 0; count < 4; ++count)
        group.boxes.push_back({Numbered("选择框", firstBox + count), "出" + std::to_string(count) + "个", count, 1,
                               [field, count](ThreeStarSettings& s) -> bool& {
                                   return (s.*field).keepCounts[static_cast<std::size_t>(count)];
                               }});
    return group;
}

// 杀和值: three rows of nine, 00-08, 09-17 and 18-26, and 27 at the end of the first row.
ThreeStarCheckGroup SumGroup()
{
    // Ten columns and no 清. A sum s below 27 goes to row s / 9, column s % 9, so 9 lands in cell
    // 10 and 18 in cell 20, while 27 takes the spare cell 9.
    ThreeStarCheckGroup group{ThreeStarCheckGroupId::Sums, "分组框5", "杀和值", 10, "", std::nullopt, {}};
    for (int sum = 0; sum <= 27; ++sum) {
        const int cell = sum == 27 ? 9 : sum / 9 * 10 + sum % 9;
        const std::string caption{static_cast<char>('0' + sum / 10), static_cast<char>('0' + sum % 10)};
        // Box names run from 选择框66 for sum 0 to 选择框92 for sum 26; sum 27 is 选择框65. Captions are
        // two digits, e.g. "07".
        group.boxes.push_back({Numbered("选择框", sum == 27 ? 65 : 66 + sum), caption, cell, 1,
                               [sum](ThreeStarSettings& s) -> bool& { return s.sumKills[static_cast<std::size_t>(sum)]; }});
    }
    return group;
}

ThreeStarCheckGroup MixedShapeGroup()
{
    const struct {
        int box;
        const char* caption;
        bool MixedShapeKills::*field;
    } shapes[] = {
        {119, "000路", &MixedShapeKills::roadZero},  {120, "111路", &MixedShapeKills::roadOne},
        {121, "222路", &MixedShapeKills::roadTwo},   {122, "顺 子", &MixedShapeKills::straights},
        {124, "组 三", &MixedShapeKills::groupThree}, {125, "组 六", &MixedShapeKills::groupSix},
    };
    // One column, so each shape sits on its own row in table order.
    ThreeStarCheckGroup group{ThreeStarCheckGroupId::MixedShapes, "分组框9", "杀混合", 1, "按钮_混合清", std::nullopt, {}};
    int cell = 0;
    for (const auto& shape : shapes)
        group.boxes.push_back({Numbered("选择框", shape.box), shape.caption, cell++, 1,
                               [field = shape.field](ThreeStarSettings& s) -> bool& { return s.mixedShapeKills.*field; }});
    return group;
}

ThreeStarCheckGroup GroupPairGroup()
{
    ThreeStarCheckGroup group{ThreeStarCheckGroupId::GroupPairs, "分组框2", "杀组选二码", 10, "", std::nullopt, {}};
    for (int k = 0; k < kGroupPairCount; ++k)
        group.boxes.push_back({Numbered("选择框", 1 + k), GroupPairCaption(k), k, 1,
                               [k](ThreeStarSettings& s) -> bool& { return s.groupPairKills[static_cast<std::size_t>(k)]; }});
    // Fixed 32 by 18 boxes; buildCheckGroup also narrows the column spacing of any group with a
    // fixed box width.
    group.boxWidth = 32;
    group.boxHeight = 18;
    return group;
}

// 杀大小排列 and 杀奇偶排列 show their eight patterns in three columns: the 1st, 2nd and 3rd,
// then the 5th, 6th and 4th, then the 7th and 8th, top to bottom.
constexpr std::array<int, 8> kPatternCells = {0, 3, 6, 7, 1, 4, 2, 5};

ThreeStarCheckGroup PatternGroup(ThreeStarCheckGroupId id, std::string name, std::string caption,
                                 const std::array<int, 8>& boxNumbers, const std::array<std::string_view, 8>& patterns,
                                 std::array<bool, 8> ThreeStarSettings::*field)
{
    // boxNumbers and patterns are both in pattern order, so entry k names, captions and sets
    // pattern k wherever kPatternCells places it. For example, the 4th pattern (k = 3) goes to
    // cell 7, which is row 2, column 1.
    ThreeStarCheckGroup group{id, std::move(name), std::move(caption), 3, "", std::nullopt, {}};
    for (int k = 0; k < 8; ++k) {
        const auto i = static_cast<std::size_t>(k);
        group.boxes.push_back({Numbered("选择框", boxNumbers[i]), std::string(patterns[i]), kPatternCells[i], 1,
                               [field, i](ThreeStarSettings& s) -> bool& { return (s.*field)[i]; }});
    }
    return group;
}

// A 定..两码合数 group: ten digit boxes in a row, the three 必出n个 boxes under them.
ThreeStarCheckGroup PairSumCheckGroup(ThreeStarCheckGroupId id, PairSumGroup which, std::string name,
                                 std::string_view pairs)
{
    // Selects one of the pairSumKeeps entries by the PairSumGroup value.
    const auto g = static_cast<std::size_t>(which);
    const std::string prefix = "选择框_" + std::string(pairs) + "合数";
    ThreeStarCheckGroup group{id, std::move(name), "定" + std::string(pairs) + "两码合数", 10, "", std::nullopt, {}};
    for (int digit = 0; digit < 10; ++digit)
        group.boxes.push_back({Numbered(prefix, digit), DigitCaption(digit), digit, 1, [g, digit](ThreeStarSettings& s) -> bool& {
                                   return s.pairSumKeeps[g].digits[static_cast<std::size_t>(digit)];
                               }});
    // The count boxes span three columns each, in cells 10, 13 and 16, so they fill row 1 at
    // columns 0, 3 and 6 under the digit boxes.
    for (int count = 0; count < 3; ++count)
        group.boxes.push_back({prefix + "出" + std::to_string(count) + "个", "必出" + std::to_string(count) + "个",
                               10 + 3 * count, 3, [g, count](ThreeStarSettings& s) -> bool& {
                                   return s.pairSumKeeps[g].keepCounts[static_cast<std::size_t>(count)];
                               }});
    return group;
}

ThreeStarCheckGroup RoadGroup()
{
    ThreeStarCheckGroup group{ThreeStarCheckGroupId::RoadPatterns, "分组框16", "杀012路", 9, "", std::nullopt, {}};
    for (int k = 0; k < kRoadPatternCount; ++k)
        group.boxes.push_back({"选择框_三星路" + RoadPatternCaption(k), RoadPatternCaption(k), k, 1,
                               [k](ThreeStarSettings& s) -> bool& { return s.roadPatternKills[static_cast<std::size_t>(k)]; }});
    return group;
}

std::vector<ThreeStarCheckGroup> BuildCheckGroups()
{
    using Id = ThreeStarCheckGroupId;
    // Groups are pushed in the enumerator order of ThreeStarCheckGroupId, and
    // ThreeStarCheckGroupOf asserts this, so a new group must go in at its id's place.
    std::vector<ThreeStarCheckGroup> groups;
    groups.push_back(BankerGroup(Id::BankerOne, DigitRow::BankerOne, "分组框3", "胆码组1", "按钮_胆码清", 56,
                                 &ThreeStarSettings::bankerSetOne));
    // Cell 4 with a span of 4 starts a new row of its own, below the four count boxes.
    groups.back().boxes.push_back({"选择框60", "必出2个以上(组三等于1)", 4, 4,
                                   [](ThreeStarSettings& s) -> bool& { return s.atLeastTwoBankers; }});
    groups.push_back(BankerGroup(Id::BankerTwo, DigitRow::BankerTwo, "分组框4", "胆码组2", "按钮_胆码清1", 61,
                                 &ThreeStarSettings::bankerSetTwo));
    groups.push_back({Id::SumTails, "分组框12", "杀合尾", 5, "按钮_三星合尾清", std::nullopt,
                      DigitBoxes("三星合尾", 0, 0, &ThreeStarSettings::sumTailKills)});
    groups.push_back({Id::Spans, "分组框6", "杀跨度", 5, "按钮_三星跨度清", std::nullopt,
                      DigitBoxes("选择框", 93, 0, &ThreeStarSettings::spanKills)});
    groups.push_back(SumGroup());
    groups.push_back(MixedShapeGroup());
    groups.push_back(GroupPairGroup());
    groups.push_back(PatternGroup(Id::SizePatterns, "分组框7", "杀大小排列", {103, 104, 105, 106, 107, 108, 109, 110},
                                  kSizePatterns, &ThreeStarSettings::sizePatternKills));
    groups.push_back(PatternGroup(Id::ParityPatterns, "分组框8", "杀奇偶排列", {115, 116, 117, 118, 111, 112, 113, 114},
                                  kParityPatterns, &ThreeStarSettings::parityPatternKills));
    groups.push_back(PairSumCheckGroup(Id::PairSumsBaiShiBaiGe, PairSumGroup::BaiShiAndBaiGe, "分组框17", "百十与百个"));
    groups.push_back(PairSumCheckGroup(Id::PairSumsBaiShiShiGe, PairSumGroup::BaiShiAndShiGe, "分组框18", "百十与十个"));
    groups.push_back(PairSumCheckGroup(Id::PairSumsBaiGeShiGe, PairSumGroup::BaiGeAndShiGe, "分组框19", "百个与十个"));
    groups.push_back(RoadGroup());
    return groups;
}

}  // namespace

std::string DigitLabelName(DigitRow row, int digit)
{
    // BankerTwo adds 20, so its digit 3 is 胆码23.
    switch (row) {
    case DigitRow::BankerOne: return Numbered("胆码", digit);
    case DigitRow::BankerTwo: return Numbered("胆码", 20 + digit);
    case DigitRow::Bai: return Numbered("后三百标签", digit);
    case DigitRow::Shi: return Numbered("后三十标签", digit);
    case DigitRow::Ge: return Numbered("后三个标签", digit);
    }
    return {};
}

std::span<const ThreeStarPositionRow> ThreeStarPositionRows()
{
    static constexpr ThreeStarPositionRow kRows[] = {
        {DigitRow::Bai, "标签3", "百位", "按钮_百位清"},
        {DigitRow::Shi, "标签5", "十位", "按钮_十位清"},
        {DigitRow::Ge, "标签4", "个位", "按钮_个位清"},
    };
    return kRows;
}

std::span<const ThreeStarCheckGroup> ThreeStarCheckGroups()
{
    // Built on the first call and kept for the program's life, so references into it, like the one
    // each 清 button captures, stay valid.
    static const std::vector<ThreeStarCheckGroup> groups = BuildCheckGroups();
    return groups;
}

const ThreeStarCheckGroup& ThreeStarCheckGroupOf(ThreeStarCheckGroupId id)
{
    // Indexes by the id's value; the assert checks that the table order still matches the enum.
    const ThreeStarCheckGroup& group = ThreeStarCheckGroups()[static_cast<std::size_t>(id)];
    assert(group.id == id);
    return group;
}

std::span<const ThreeStarValueBox> ThreeStarValueBoxes()
{
    // row and column place each value in a three-by-three grid. The window files each box by its
    // PairValue, so table order only sets creation order: 位差总值 is listed after 位合总值 yet sits above
    // it in column 2.
    static constexpr ThreeStarValueBox kBoxes[] = {
        {PairValue::BaiShiDiff, "编辑框9", "标签8", "百十差", 0, 0},
        {PairValue::BaiGeDiff, "编辑框8", "标签7", "百个差", 1, 0},
        {PairValue::ShiGeDiff, "编辑框7", "标签6", "十个差", 2, 0},
        {PairValue::BaiShiSum, "编辑框12", "标签11", "百十合", 0, 1},
        {PairValue::BaiGeSum, "编辑框11", "标签10", "百个合", 1, 1},
        {PairValue::ShiGeSum, "编辑框10", "标签9", "十个合", 2, 1},
        {PairValue::TailSumTotal, "编辑框14", "标签12", "位合总值", 1, 2},
        {PairValue::DiffTotal, "编辑框13", "标签14", "位差总值", 0, 2},
        {PairValue::WeightedSum, "编辑框15", "标签13", "位 积 合", 2, 2},
    };
    return kBoxes;
}

std::span<const ThreeStarCompoundBox> ThreeStarCompoundBoxes()
{
    // Taken in this order as the window's compound slots 0 to 2: 百, 十, 个.
    static constexpr ThreeStarCompoundBox kBoxes[] = {
        {"编辑框16", "标签16", "百"},
        {"编辑框17", "标签17", "十 位"},
        {"编辑框18", "标签18", "个 位"},
    };
    return kBoxes;
}

std::span<const ThreeStarComboRow> ThreeStarComboRows()
{
    static constexpr ThreeStarComboRow kRows[] = {
        {DigitPair::BaiShi, "标签20", "百 十", "组合框1", "百 十", "百 十 位", "编辑框21"},
        {DigitPair::BaiGe, "标签21", "百 个 位", "组合框2", "百 个", "百 个 位", "编辑框22"},
        {DigitPair::ShiGe, "标签22", "十 个 位", "组合框3", "十 个", "十 个 位", "编辑框23"},
    };
    return kRows;
}

std::vector<std::string> ThreeStarComboPairs()
{
    std::vector<std::string> pairs;
    // n = 6 and n = 66 are skipped, leaving 98 pairs. Each n becomes its tens and units digits, so
    // 7 gives "07".
    for (int n = 0; n < 100; ++n)
        if (n != 6 && n != 66)
            pairs.push_back({static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)});
    return pairs;
}

}  // namespace karovi
