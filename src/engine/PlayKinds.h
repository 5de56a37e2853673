#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/PlayTable.h"

namespace karovi {

struct CodeRank;

// The rules a play's kind and group give its plans: which digits of a draw it tests, how it
// forms its prediction from a ranking, when a drawn row hits, what a finished line shows in
// parentheses and the play word. Plans and formula searches both use these and nothing
// else, so a search rates a formula by exactly the hits its plans show.

// How the prediction is formed from the ranking.
enum class PredictionForm : std::uint8_t {
    DigitSet,   // the digits among the first 码数 ranking characters, ascending
    RunLabel,   // 大 (单) when the first 码数 characters occur whole in "56789" ("13579"), else 小 (双)
    LabelPair,  // one label per tested position from two single ranking characters; 码数 unused
};

// When a drawn row hits.
enum class HitRule : std::uint8_t {
    All,      // every tested digit is in the set (定位)
    Any,      // at least one tested digit is in the set (胆码, 五星定位)
    None,     // no tested digit is in the set (杀码)
    Span,     // the span of the tested digits is in the set (跨度)
    SumTail,  // the last digit of their sum is in the set (合尾)
    Labels,   // each tested digit lies in the digit group of its predicted label (大小, 单双)
};

// What a finished line shows in parentheses.
enum class ShownText : std::uint8_t {
    TestedDigits,  // the deciding row's digits at the tested positions
    Prediction,    // the predicted label(s)
    Nothing,       // no parentheses at all (五星定位)
};

// The two labels of a label kind with their digit groups.
struct LabelKind {
    std::string_view testText;          // a ranking character in it gives the first label
    std::array<std::string_view, 2> labels;
    std::array<std::uint16_t, 2> groups;  // bit d: digit d belongs to the label's group
};

struct PlayRule {
    std::array<std::uint8_t, 5> positions{};  // 0-based characters of the digits text, in draw order
    std::uint8_t positionCount = 0;
    PredictionForm form = PredictionForm::DigitSet;
    HitRule hit = HitRule::All;
    ShownText shown = ShownText::TestedDigits;
    // LabelPair: the ranking character (0-based) of the right label; -1 for the last one.
    std::int8_t rightLabelChar = -1;
    const LabelKind* labels = nullptr;  // RunLabel and LabelPair
    std::string_view playWord;          // "定位 ", "大小 ", ... (two characters and a blank)
    bool readsCodeCount = true;         // false for the two-position label plays
};

const PlayRule& RuleOf(const Play& play);

// One plan's prediction, made once per plan from the ranking of its base draw.
struct Prediction {
    std::uint16_t digitMask = 0;                 // DigitSet: bit d when digit d is in the set
    std::array<std::uint16_t, 2> labelGroups{};  // RunLabel: [0]; LabelPair: left, right
    // The text that stands between the brackets (and, for label kinds, in parentheses).
    char textBuffer[16] = {};
    std::uint8_t textSize = 0;

    std::string_view text() const { return {textBuffer, textSize}; }
};

// The prediction of a plan whose base draw ranked as given (its code set cut to the play's
// 码数; the label pairs read the whole ranking instead).
Prediction Predict(const PlayRule& rule, const CodeRank& rank);
// The same from a ranking and code set given as texts.
Prediction Predict(const PlayRule& rule, std::string_view ranking, std::string_view codeSet);

// Whether a drawn row (five digit characters, see IsDrawn) hits the prediction.
bool IsHit(const PlayRule& rule, const Prediction& prediction, std::string_view digits);

// Appends the text shown in parentheses for a deciding row (nothing for ShownText::Nothing).
void AppendShownText(const PlayRule& rule, const Prediction& prediction, std::string_view digits,
                     std::string& out);

}  // namespace karovi
