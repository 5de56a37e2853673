/*
 * Checks the tables that tie the three-star controls to ThreeStarSettings. Each check box's
 * setting accessor must point at a bool no other box uses, names must be unique, and cells must be
 * unique within a group. Chosen names must land on the expected fields. A second test pins the
 * digit label names, the set of typed value boxes and the pair texts for the combo boxes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "tools3/ui/ThreeStarControls.h"

namespace karovi {
namespace {

TEST(ThreeStarControls, EveryCheckBoxFillsASettingOfItsOwn)
{
    ThreeStarSettings settings;
    std::set<const bool*> fields;
    std::map<std::string, const bool*> byName;
    for (const ThreeStarCheckGroup& group : ThreeStarCheckGroups()) {
        std::set<int> cells;
        for (const ThreeStarCheckBox& box : group.boxes) {
            // Taking the address of what setting returns for one shared settings object compares
            // boxes by the field they write, not by its value.
            const bool* field = &box.setting(settings);
            EXPECT_TRUE(fields.insert(field).second) << box.name;
            EXPECT_TRUE(byName.emplace(box.name, field).second) << box.name;
            EXPECT_TRUE(cells.insert(box.cell).second) << box.name;
        }
    }
    // Every tick box of the settings has its control.
    EXPECT_EQ(fields.size(), 200u);

    // The expected pairs show that names do not follow field order: 选择框65 is sumKills[27] while
    // 选择框66 is sumKills[0].
    ThreeStarSettings& s = settings;
    const std::pair<const char*, const bool*> expected[] = {
        {"选择框56", &s.bankerSetOne.keepCounts[0]},
        {"选择框60", &s.atLeastTwoBankers},
        {"选择框64", &s.bankerSetTwo.keepCounts[3]},
        {"三星合尾7", &s.sumTailKills[7]},
        {"选择框102", &s.spanKills[9]},
        {"选择框65", &s.sumKills[27]},
        {"选择框66", &s.sumKills[0]},
        {"选择框92", &s.sumKills[26]},
        {"选择框124", &s.mixedShapeKills.groupThree},
        {"选择框125", &s.mixedShapeKills.groupSix},
        {"选择框20", &s.groupPairKills[19]},
        {"选择框110", &s.sizePatternKills[7]},
        {"选择框111", &s.parityPatternKills[4]},
        {"选择框118", &s.parityPatternKills[3]},
        {"选择框_百十与十个合数3", &s.pairSumKeeps[1].digits[3]},
        {"选择框_百个与十个合数出2个", &s.pairSumKeeps[2].keepCounts[2]},
        {"选择框_三星路012", &s.roadPatternKills[5]},
    };
    for (const auto& [name, field] : expected)
        EXPECT_EQ(byName[name], field) << name;
}

TEST(ThreeStarControls, TablesNameTheFiftyLabelsAndTheTypedBoxes)
{
    EXPECT_EQ(DigitLabelName(DigitRow::BankerOne, 0), "胆码0");
    EXPECT_EQ(DigitLabelName(DigitRow::BankerTwo, 0), "胆码20");
    EXPECT_EQ(DigitLabelName(DigitRow::BankerTwo, 9), "胆码29");
    EXPECT_EQ(DigitLabelName(DigitRow::Shi, 5), "后三十标签5");

    std::set<PairValue> values;
    for (const ThreeStarValueBox& box : ThreeStarValueBoxes())
        values.insert(box.value);
    // Counts distinct values, so two boxes sharing one PairValue would shrink the set below
    // kPairValueCount.
    EXPECT_EQ(values.size(), static_cast<std::size_t>(kPairValueCount));

    const std::vector<std::string> pairs = ThreeStarComboPairs();
    ASSERT_EQ(pairs.size(), 98u);
    EXPECT_EQ(pairs.front(), "00");
    // Index 6 is "07" because "06" is left out of the list, as is "66", giving 100 − 2 = 98
    // entries.
    EXPECT_EQ(pairs[6], "07");
    EXPECT_EQ(pairs.back(), "99");
}

}  // namespace
}  // namespace karovi
