#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools3/ThreeStarSettings.h"
#include "tools3/ui/DigitSelection.h"

namespace karovi {

// The repeated controls of the 三星缩水工具 window as data: their names, captions, places and
// the settings they fill. The window builds them from these tables and reads a run's settings
// through them.

// The objectName of the label of `digit` in a row of digit labels (胆码0, 胆码20, 后三百标签0).
std::string DigitLabelName(DigitRow row, int digit);

// A row of digit labels with a caption label before it, outside the check-box groups.
struct ThreeStarPositionRow {
    DigitRow row;
    std::string_view label;  // objectName of the caption label
    std::string_view caption;
    std::string_view clearButton;
};
std::span<const ThreeStarPositionRow> ThreeStarPositionRows();

struct ThreeStarCheckBox {
    std::string name;
    std::string caption;
    int cell;      // row * columns + column in its group's grid
    int span = 1;  // columns it covers
    std::function<bool&(ThreeStarSettings&)> setting;
};

enum class ThreeStarCheckGroupId {
    BankerOne,
    BankerTwo,
    SumTails,
    Spans,
    Sums,
    MixedShapes,
    GroupPairs,
    SizePatterns,
    ParityPatterns,
    PairSumsBaiShiBaiGe,
    PairSumsBaiShiShiGe,
    PairSumsBaiGeShiGe,
    RoadPatterns,
};

// A group box of check boxes, with a row of digit labels above them in the two 胆码 groups.
// Its 清 button, where it has one, unticks its boxes and unpicks its digits.
struct ThreeStarCheckGroup {
    ThreeStarCheckGroupId id;
    std::string name;  // objectName of the group box
    std::string caption;
    int columns;
    std::string clearButton;  // empty: no 清
    std::optional<DigitRow> digits;
    std::vector<ThreeStarCheckBox> boxes;
    int boxWidth = 0;  // a fixed size for every box; 0: the box's own size
    int boxHeight = 0;
};
std::span<const ThreeStarCheckGroup> ThreeStarCheckGroups();
const ThreeStarCheckGroup& ThreeStarCheckGroupOf(ThreeStarCheckGroupId id);

// The value boxes of 杀两码综合, three columns of three.
struct ThreeStarValueBox {
    PairValue value;
    std::string_view box;
    std::string_view label;
    std::string_view caption;
    int row;
    int column;
};
std::span<const ThreeStarValueBox> ThreeStarValueBoxes();

// The boxes of 垃圾复式过滤, 百 十 个.
struct ThreeStarCompoundBox {
    std::string_view box;
    std::string_view label;
    std::string_view caption;
};
std::span<const ThreeStarCompoundBox> ThreeStarCompoundBoxes();

// The rows of 杀二码组合: a caption label, the combo that appends a pair and the box it appends
// to. The combo shows `loadText` until a pair is chosen and `clearedText` after the group's 清.
struct ThreeStarComboRow {
    DigitPair pair;
    std::string_view label;
    std::string_view caption;
    std::string_view combo;
    std::string_view loadText;
    std::string_view clearedText;
    std::string_view box;
};
std::span<const ThreeStarComboRow> ThreeStarComboRows();

// The pairs a combo of 杀二码组合 offers: "00" to "99" without "06" and "66".
std::vector<std::string> ThreeStarComboPairs();

}  // namespace karovi
