/*
 * Builds one PlayRule per play from its kind and group, and turns rankings and drawn rows into
 * predictions and hit tests. makeRule turns the group's position characters into 0-based digit
 * indices and picks the prediction form, hit test and shown text. The rules are built together the
 * first time RuleOf is called and are looked up by play number. Predict stores a digit set as a
 * ten-bit mask plus ascending text, and labels as digit-group masks plus label text. IsHit and
 * AppendShownText read only those masks and the rule's positions.
 */
#include "engine/PlayKinds.h"

#include <cstring>

#include "engine/CodeRanking.h"

namespace karovi {
namespace {

// Sets bit d for each digit character d and skips any other character, so "56789" gives bits 5 to
// 9 and a repeated digit sets its bit once.
constexpr std::uint16_t maskOf(std::string_view digits)
{
    std::uint16_t mask = 0;
    for (char c : digits)
        if (c >= '0' && c <= '9')
            mask |= static_cast<std::uint16_t>(1u << (c - '0'));
    return mask;
}

// The first group holds the digits of the test text and the second its complement among 0 to 9, so
// each digit belongs to exactly one label.
constexpr LabelKind kBigSmall{"56789", {"大", "小"}, {maskOf("56789"), maskOf("01234")}};
constexpr LabelKind kOddEven{"13579", {"单", "双"}, {maskOf("13579"), maskOf("02468")}};

// Each word is ready to prefix a line. A kind not listed gives an empty view.
std::string_view playWord(PlayKind kind)
{
    switch (kind) {
    case PlayKind::Position: return "定位 ";
    case PlayKind::BigSmall: return "大小 ";
    case PlayKind::OddEven: return "单双 ";
    case PlayKind::Bold: return "胆码 ";
    case PlayKind::Kill: return "杀码 ";
    case PlayKind::Span: return "跨度 ";
    case PlayKind::SumTail: return "合尾 ";
    }
    return {};
}

PlayRule makeRule(const Play& play)
{
    PlayRule rule;
    const std::string_view positions = GroupOf(play).positions;
    // Position characters '1' to '5' become indices 0 to 4 of the digits text; for example "45"
    // gives positions {3, 4} and a count of 2.
    for (char c : positions)
        rule.positions[rule.positionCount++] = static_cast<std::uint8_t>(c - '1');
    rule.playWord = playWord(play.kind);
    const bool single = rule.positionCount == 1;

    switch (play.kind) {
    case PlayKind::Position:
        if (play.group == PositionGroup::Wu) {
            // 五星定位: any of the five digits in the set; the line shows no parentheses.
            rule.hit = HitRule::Any;
            rule.shown = ShownText::Nothing;
        } else {
            rule.hit = HitRule::All;
        }
        break;
    case PlayKind::Bold: rule.hit = HitRule::Any; break;
    case PlayKind::Kill: rule.hit = HitRule::None; break;
    case PlayKind::Span: rule.hit = HitRule::Span; break;
    case PlayKind::SumTail: rule.hit = HitRule::SumTail; break;
    case PlayKind::BigSmall:
    case PlayKind::OddEven:
        rule.hit = HitRule::Labels;
        rule.shown = ShownText::Prediction;
        rule.labels = play.kind == PlayKind::BigSmall ? &kBigSmall : &kOddEven;
        // With one tested position the label comes from the whole code set; with more, each
        // position gets its own label from one ranking character.
        if (single) {
            rule.form = PredictionForm::RunLabel;
        } else {
            // Two-position label plays: left label from the first ranking character, right
            // label from the last one, except 后二单双, which takes the second.
            rule.form = PredictionForm::LabelPair;
            rule.readsCodeCount = false;
            rule.rightLabelChar =
                (play.group == PositionGroup::Hou2 && play.kind == PlayKind::OddEven) ? 1 : -1;
        }
        break;
    }
    return rule;
}

// Indexed by play number minus one. Built as a function-local static in RuleOf, so every play's
// rule exists after the first lookup.
struct Rules {
    std::array<PlayRule, kPlayCount> byNumber;
    Rules()
    {
        for (const Play& play : PlayTable())
            byNumber[play.number - 1] = makeRule(play);
    }
};

// Copies only what still fits the 16-byte buffer and drops the rest, so textSize never passes the
// buffer size.
void appendText(Prediction& p, std::string_view text)
{
    const std::size_t room = sizeof(p.textBuffer) - p.textSize;
    const std::size_t n = text.size() < room ? text.size() : room;
    std::memcpy(p.textBuffer + p.textSize, text.data(), n);
    p.textSize = static_cast<std::uint8_t>(p.textSize + n);
}

// For 大小, '7' is in "56789" and gives 0 (大), while '3' gives 1 (小).
int labelIndex(const LabelKind& kind, char c)
{
    return kind.testText.find(c) != std::string_view::npos ? 0 : 1;
}

bool inMask(std::uint16_t mask, char digit)
{
    return (mask >> (digit - '0')) & 1u;
}

}  // namespace

const PlayRule& RuleOf(const Play& play)
{
    static const Rules rules;
    return rules.byNumber[play.number - 1];
}

Prediction Predict(const PlayRule& rule, std::string_view ranking, std::string_view codeSet)
{
    Prediction p;
    switch (rule.form) {
    // The text is rebuilt from the mask, so it is ascending and has no repeats; a code set "731"
    // gives mask bits 1, 3 and 7 and the text "137".
    case PredictionForm::DigitSet:
        p.digitMask = maskOf(codeSet);
        for (int d = 0; d < 10; ++d)
            if (p.digitMask & (1u << d))
                p.textBuffer[p.textSize++] = static_cast<char>('0' + d);
        break;
    case PredictionForm::RunLabel: {
        // The test is on the whole set as one text, not digit by digit.
        const int label = rule.labels->testText.find(codeSet) != std::string_view::npos ? 0 : 1;
        p.labelGroups[0] = rule.labels->groups[label];
        appendText(p, rule.labels->labels[label]);
        break;
    }
    case PredictionForm::LabelPair: {
        // An empty ranking reads as the digits in order, so 大小 gets 小 from '0' on the left and 大
        // from '9' on the right.
        if (ranking.empty())
            ranking = "0123456789";
        const char leftChar = ranking.front();
        // A right-label index past the ranking's end falls back to the last character, just as -1
        // does.
        const char rightChar = rule.rightLabelChar >= 0 && static_cast<std::size_t>(rule.rightLabelChar) < ranking.size()
                                   ? ranking[static_cast<std::size_t>(rule.rightLabelChar)]
                                   : ranking.back();
        const int left = labelIndex(*rule.labels, leftChar);
        const int right = labelIndex(*rule.labels, rightChar);
        p.labelGroups = {rule.labels->groups[left], rule.labels->groups[right]};
        appendText(p, rule.labels->labels[left]);
        appendText(p, rule.labels->labels[right]);
        break;
    }
    }
    return p;
}

Prediction Predict(const PlayRule& rule, const CodeRank& rank)
{
    return Predict(rule, rank.ranking(), rank.codeSet());
}

// Each tested digit is read from the drawn text at the rule's 0-based positions.
bool IsHit(const PlayRule& rule, const Prediction& p, std::string_view digits)
{
    const auto digitAt = [&](int i) { return digits[rule.positions[static_cast<std::size_t>(i)]]; };
    const int n = rule.positionCount;
    switch (rule.hit) {
    case HitRule::All:
        for (int i = 0; i < n; ++i)
            if (!inMask(p.digitMask, digitAt(i)))
                return false;
        return true;
    case HitRule::Any:
        for (int i = 0; i < n; ++i)
            if (inMask(p.digitMask, digitAt(i)))
                return true;
        return false;
    case HitRule::None:
        for (int i = 0; i < n; ++i)
            if (inMask(p.digitMask, digitAt(i)))
                return false;
        return true;
    // The span is the largest tested digit minus the smallest; digits 2, 7 and 4 give 7 - 2 = 5,
    // which hits when bit 5 is set.
    case HitRule::Span: {
        int low = 9, high = 0;
        for (int i = 0; i < n; ++i) {
            const int d = digitAt(i) - '0';
            low = d < low ? d : low;
            high = d > high ? d : high;
        }
        return (p.digitMask >> (high - low)) & 1u;
    }
    // Digits 9, 8 and 5 sum to 22, whose tail 2 is then tested against bit 2.
    case HitRule::SumTail: {
        int sum = 0;
        for (int i = 0; i < n; ++i)
            sum += digitAt(i) - '0';
        return (p.digitMask >> (sum % 10)) & 1u;
    }
    // Only the first two positions are tested, each against its own label group: LabelPair checks
    // left then right, and a single-position RunLabel checks group [0] only.
    case HitRule::Labels:
        for (int i = 0; i < n && i < 2; ++i)
            if (!inMask(p.labelGroups[static_cast<std::size_t>(i)], digitAt(i)))
                return false;
        return true;
    }
    return false;
}

// For TestedDigits, positions {3, 4} on "12345" append "45". The parts come in draw order, without
// separators.
void AppendShownText(const PlayRule& rule, const Prediction& p, std::string_view digits, std::string& out)
{
    switch (rule.shown) {
    case ShownText::TestedDigits:
        for (int i = 0; i < rule.positionCount; ++i)
            out += digits[rule.positions[static_cast<std::size_t>(i)]];
        break;
    case ShownText::Prediction: out += p.text(); break;
    case ShownText::Nothing: break;
    }
}

}  // namespace karovi
