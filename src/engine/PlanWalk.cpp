#include "engine/PlanWalk.h"

#include "common/PeriodText.h"

#include <charconv>
#include <limits>
#include <vector>

namespace karovi {
namespace {

// A label is the last three characters of a period text (all of it when shorter).
std::string_view lastThree(std::string_view text)
{
    return text.size() > 3 ? text.substr(text.size() - 3) : text;
}

void appendNumber(std::string& out, std::int64_t value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, result.ptr);
}

struct Label {
    char chars[3];
    std::uint8_t size = 0;
    std::string_view view() const { return {chars, size}; }
};

Label makeLabel(std::string_view text)
{
    Label label;
    const std::string_view last = lastThree(text);
    for (char c : last)
        label.chars[label.size++] = c;
    return label;
}

Label labelOfNumber(std::int64_t value, bool padded)
{
    char buffer[32] = {'0', '0'};
    char* begin = padded ? buffer + 2 : buffer;
    const auto result = std::to_chars(begin, buffer + sizeof(buffer), value);
    return makeLabel(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

std::int64_t plusOne(std::int64_t value)
{
    return value == std::numeric_limits<std::int64_t>::max() ? value : value + 1;
}

// A finished or running plan, kept until the walk ends so that only the lines the box
// shows are written out.
struct Plan {
    Prediction prediction;
    PlanOutcome outcome;
    int draws;
    int decidingRow;
};

void appendHead(std::string& out, const Label& first, const Plan& plan, int periods, const PlayRule& rule,
                const PlanInputs& in, std::string_view name)
{
    out += first.view();
    out += '-';
    out += labelOfNumber(IntegerOf(first.view()) + periods - 1, true).view();
    out += "期:";
    out += name;
    out += rule.playWord;
    out += in.mirror.leftBracket;
    out += plan.prediction.text();
    out += in.mirror.rightBracket;
}

}  // namespace

std::int64_t IntegerOf(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
    }
    return negative ? -value : value;
}

int StartPosition(const DrawRows& rows, std::string_view startPeriod)
{
    const int count = static_cast<int>(rows.size());
    for (int position = 1; position <= count; ++position)
        if (rows[static_cast<std::size_t>(count - position)].period == startPeriod)
            return position;
    return 1;
}

void AppendFavouritesText(std::string_view boxText, int groupSendCount, std::string& out)
{
    if (groupSendCount > 0 && !boxText.empty()) {
        // Lines end at "\r\n"; the text after the last one is a line only when not empty.
        std::string_view text = boxText;
        if (text.ends_with("\r\n"))
            text.remove_suffix(2);
        std::size_t start = text.size();
        std::size_t searchEnd = text.size();
        for (int lines = 0; lines < groupSendCount; ++lines) {
            const std::size_t separator = searchEnd < 2 ? std::string_view::npos : text.rfind("\r\n", searchEnd - 2);
            if (separator == std::string_view::npos) {
                start = 0;
                break;
            }
            start = separator + 2;
            searchEnd = separator;
        }
        out.append(text.substr(start));
        out += "\r\n";
    }
    out += "\r\n";
}

std::string FavouritesText(std::string_view boxText, int groupSendCount)
{
    std::string out;
    AppendFavouritesText(boxText, groupSendCount, out);
    return out;
}

PlanResult ComputePlan(const Play& play, const PlanInputs& in)
{
    PlanResult result;
    // The favourites take lines 1 to 群发数量: a count below 1 takes none, however far below.
    const int groupSendCount = static_cast<int>(std::clamp<std::int64_t>(IntegerOf(in.mirror.groupSendCount), 0, 1000000));

    if (in.rows.empty()) {
        // No history, no plan: the lines of a list that is gone (another lottery's) go with it.
        result.boxChanged = true;
        if (in.favourite)
            AppendFavouritesText(result.boxText, groupSendCount, result.favourites);
        return result;
    }
    if (!WalkRuns(in.rows, in.formula)) {
        if (in.favourite)
            AppendFavouritesText(in.boxText, groupSendCount, result.favourites);
        return result;
    }

    const PlayRule& rule = RuleOf(play);
    const int start = StartPosition(in.rows, in.startPeriod);
    thread_local EvaluatorScratch scratch;
    const PreparedFormula formula(in.formula);

    // Kept per thread: a long history makes many plans, and the vector's storage is reused.
    thread_local std::vector<Plan> plans;
    plans.clear();
    WalkPlans(rule, in.rows, start, in.periods, in.codes, formula, scratch, [&](const PlanStep& step) {
        plans.push_back(Plan{step.prediction, step.outcome, step.draws, step.decidingRow});
    });

    // The box shows the last kShownPlans finished plans and the running one.
    const std::string_view name = in.mirror.groupName(play.group);
    std::size_t from = 0;
    const std::size_t finished =
        plans.empty() || plans.back().outcome != PlanOutcome::Running ? plans.size() : plans.size() - 1;
    if (finished > static_cast<std::size_t>(kShownPlans))
        from = finished - kShownPlans;

    // A plan's first label: the start row's, then the period after the previous plan's deciding draw.
    const auto firstLabel = [&](std::size_t i) {
        return i == 0 ? makeLabel(RowAtPosition(in.rows, start)->period)
                      : labelOfNumber(plusOne(PeriodValue(RowAtPosition(in.rows, plans[i - 1].decidingRow)->period)), false);
    };

    std::string& out = result.boxText;
    out.reserve((plans.size() - from) * 72);
    for (std::size_t i = from; i < plans.size(); ++i) {
        const Plan& plan = plans[i];
        appendHead(out, firstLabel(i), plan, in.periods, rule, in, name);
        if (plan.outcome == PlanOutcome::Running) {
            out += " 第[";
            appendNumber(out, plan.draws);
            out += "]期";
            out += in.mirror.inProgress;
            continue;
        }
        const DrawRow& row = *RowAtPosition(in.rows, plan.decidingRow);
        out += ' ';
        out += lastThree(row.period);
        out += "期:";
        out += row.digits;
        if (rule.shown != ShownText::Nothing) {
            out += '(';
            AppendShownText(rule, plan.prediction, row.digits, out);
            out += ')';
        }
        out += " 第[";
        appendNumber(out, plan.draws);
        out += "]期";
        out += plan.outcome == PlanOutcome::Hit ? in.mirror.hit : in.mirror.miss;
        out += "\r\n";
    }
    result.boxChanged = true;
    if (in.favourite)
        AppendFavouritesText(result.boxText, groupSendCount, result.favourites);
    return result;
}

}  // namespace karovi
