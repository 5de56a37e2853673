#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "common/DrawRow.h"
#include "common/PlayTable.h"
#include "engine/CodeRanking.h"
#include "engine/PlanState.h"
#include "engine/PlayKinds.h"

namespace karovi {

// The plan walk shared by every play. It starts at the row of the start period, makes one
// plan after another (each predicting from the draw just before its first draw), tests each
// plan against up to 期数 following draws, and ends with the plan that meets the first draw
// not drawn yet. Plans and formula searches walk alike; the search only counts what the
// plan box shows.

// A snapshot of everything one play's plan reads. The walk keeps no reference past the call.
struct PlanInputs {
    const DrawRows& rows;           // newest first
    std::string_view startPeriod;   // 始期
    const SettingsMirror& mirror;   // marks, brackets, display names, 群发数量
    int periods = 0;                // 期数: integer of the periods combo's text
    int codes = 0;                  // 码数: integer of the codes combo's text
    std::string_view formula;       // the play's applied formula
    bool favourite = false;         // the 添加群发 box is ticked
    std::string_view boxText;       // the plan box's current text, kept when the walk does not run over rows
};

struct PlanResult {
    bool boxChanged = false;  // false: the walk did not run and the box keeps its text
    std::string boxText;      // the new box text when boxChanged
    std::string favourites;   // what the play adds to its favourites text (empty when not ticked)
};

// Runs one play's plan: the box text and the favourites lines of the play. Over no rows the box
// is emptied; a walk that does not run over rows (an empty formula or an empty newest period)
// leaves the box as it is, and a ticked play's favourites take their lines from it.
PlanResult ComputePlan(const Play& play, const PlanInputs& inputs);

// The lines a ticked play gives to its favourites text: the last 群发数量 lines of the box
// (all of them when the box has fewer), each followed by "\r\n", then one more "\r\n".
std::string FavouritesText(std::string_view boxText, int groupSendCount);
// Appends the same to out.
void AppendFavouritesText(std::string_view boxText, int groupSendCount, std::string& out);

// How many finished plans a plan box shows before the running one.
inline constexpr int kShownPlans = 120;

// ---- Pieces of the walk, shared with the formula search ----

// The integer value of a text: leading blanks, one optional sign, then digits up to the
// first other character; 0 when no digit follows. Saturates instead of wrapping.
std::int64_t IntegerOf(std::string_view text);
// The same, saturated to the range of Int.
template <class Int>
Int IntegerOf(std::string_view text)
{
    return static_cast<Int>(std::clamp<std::int64_t>(IntegerOf(text), std::numeric_limits<Int>::min(),
                                                     std::numeric_limits<Int>::max()));
}

// Row positions count from the oldest row (1) to the newest (the row count); anything else
// lies outside the list and reads as an empty row.
inline const DrawRow* RowAtPosition(const DrawRows& rows, std::int64_t position)
{
    const auto count = static_cast<std::int64_t>(rows.size());
    if (position < 1 || position > count)
        return nullptr;
    return &rows[static_cast<std::size_t>(count - position)];
}

// The start position: the oldest row whose period equals the start period, else the oldest row (1).
int StartPosition(const DrawRows& rows, std::string_view startPeriod);

// Whether the walk runs at all: the newest row has a period and the formula is not empty.
inline bool WalkRuns(const DrawRows& rows, std::string_view formula)
{
    return !rows.empty() && !rows.front().period.empty() && !formula.empty();
}

enum class PlanOutcome : std::uint8_t { Hit, Miss, Running };

// One plan as the walk hands it to its visitor.
struct PlanStep {
    const Prediction& prediction;
    PlanOutcome outcome;
    int draws;           // the draw at which the plan ended (the awaited draw when Running), from 1
    int decidingRow;     // row position of that draw; outside the list when Running past the newest row
};

// Walks the plans of one formula from row position `start`. The visitor is called once per
// plan; the walk ends after the first Running plan, which it always reaches when periods is
// at least 1 (the rows past the newest are not drawn). With periods below 1 no draw is
// tested and the visitor is never called.
template <class Visitor>
void WalkPlans(const PlayRule& rule, const DrawRows& rows, int start, int periods, int codes,
               const PreparedFormula& formula, EvaluatorScratch& scratch, Visitor&& visit)
{
    if (periods < 1)
        return;
    std::int64_t consumed = 0;
    for (;;) {
        const std::int64_t base = start - 1 + consumed;
        const DrawRow* baseRow = RowAtPosition(rows, base);
        const CodeRank rank =
            RankCodes(formula, baseRow ? std::string_view(baseRow->digits) : std::string_view(), codes, scratch);
        const Prediction prediction = Predict(rule, rank);
        for (int l = 1; l <= periods; ++l) {
            const std::int64_t position = base + l;
            const DrawRow* row = RowAtPosition(rows, position);
            if (!row || !IsDrawn(row->digits)) {
                visit(PlanStep{prediction, PlanOutcome::Running, l, static_cast<int>(position)});
                return;
            }
            const bool hit = IsHit(rule, prediction, row->digits);
            if (hit || l == periods) {
                visit(PlanStep{prediction, hit ? PlanOutcome::Hit : PlanOutcome::Miss, l,
                               static_cast<int>(position)});
                consumed += l;
                break;
            }
        }
    }
}

}  // namespace karovi
