#include "search/FormulaSearch.h"

#include <algorithm>
#include <thread>

#include "engine/CodeRanking.h"
#include "engine/Evaluator.h"
#include "engine/PlanWalk.h"
#include "engine/PlayKinds.h"
#include "platform/RecordDatabase.h"

namespace karovi {

int FormulaCountToRate(std::string_view formulaCountText, int libraryRecords)
{
    return static_cast<int>(std::clamp<std::int64_t>(IntegerOf(formulaCountText), 0, std::max(libraryRecords, 0)));
}

std::vector<std::string> ReadFormulaLibrary(RecordDatabase& db, int count, const SearchControl* control)
{
    std::vector<std::string> formulas;
    formulas.reserve(std::max(count, 0));
    for (int record = 1; record <= count; ++record) {
        if (control && control->stopRequested())
            break;
        std::optional<std::string> formula = db.withRecord(record, [&db](RecordCursor& cursor) -> std::optional<std::string> {
            if (!db.isOpen())
                return std::nullopt;
            return cursor.ReadText("公式");
        });
        if (!formula)
            break;
        formulas.push_back(std::move(*formula));
    }
    return formulas;
}

// ---- Rating ----

namespace {

int IntOf(std::string_view text)
{
    return static_cast<int>(std::clamp<std::int64_t>(IntegerOf(text), INT32_MIN, INT32_MAX));
}

}  // namespace

FormulaRater::FormulaRater(const SearchSnapshot& snapshot)
    : rows_(snapshot.draws), rule_(RuleOf(*snapshot.play)), periods_(IntOf(snapshot.periodsText)),
      codes_(IntOf(snapshot.codesText)), threshold_(IntOf(snapshot.rateText)),
      start_(StartPosition(snapshot.draws, snapshot.startPeriod)),
      walkable_(!snapshot.draws.empty() && !snapshot.draws.front().period.empty())
{
}

FormulaRating FormulaRater::rate(std::string_view formula) const
{
    EvaluatorScratch scratch;
    return rate(PreparedFormula(formula), scratch);
}

// The play's own plan walk, counting the plans its box would mark 中 and 挂; the plan still
// running at the end counts for neither. An empty formula makes no plans, as in the box.
FormulaRating FormulaRater::rate(const PreparedFormula& formula, EvaluatorScratch& scratch) const
{
    FormulaRating rating;
    if (!WalkRuns(rows_, formula.formula()))
        return rating;
    WalkPlans(rule_, rows_, start_, periods_, codes_, formula, scratch, [&](const PlanStep& plan) {
        if (plan.outcome == PlanOutcome::Hit)
            ++rating.hits;
        else if (plan.outcome == PlanOutcome::Miss)
            ++rating.misses;
    });
    return rating;
}

std::optional<std::string> FormulaRater::acceptedAccuracy(const FormulaRating& rating) const
{
    const std::optional<double> accuracy = SearchAccuracy(rating.hits, rating.misses);
    if (!accuracy || !AccuracyAccepted(*accuracy, threshold_))
        return std::nullopt;
    return AccuracyText(*accuracy);
}

// ---- The whole search ----

// Rates the formulas of a snapshot on a few threads. Threads take formulas in library order;
// a stop keeps the longest run of rated formulas from the first, so the results never have
// holes.
class FormulaSearchRun {
public:
    FormulaSearchRun(const SearchSnapshot& snapshot, SearchControl& control)
        : snapshot_(snapshot), control_(control), rater_(snapshot),
          count_(static_cast<int>(snapshot.formulas.size())), done_(count_), accuracy_(count_)
    {
    }

    SearchOutcome run(int threads)
    {
        SearchOutcome outcome;
        outcome.walked = rater_.walkable();
        if (!outcome.walked)
            return outcome;
        if (threads <= 0)
            threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        threads = std::clamp(threads, 1, std::max(count_, 1));
        if (threads == 1) {
            work();
        } else {
            std::vector<std::jthread> pool;
            pool.reserve(threads - 1);
            for (int k = 1; k < threads; ++k)
                pool.emplace_back([this] { work(); });
            work();
        }

        int rated = 0;
        while (rated < count_ && done_[rated])
            ++rated;
        outcome.rated = rated;
        outcome.stopped = rated < count_;
        for (int i = 0; i < rated; ++i)
            if (accuracy_[i])
                outcome.results.push_back({snapshot_.formulas[i], snapshot_.periodsText, snapshot_.codesText,
                                           std::move(*accuracy_[i])});
        return outcome;
    }

private:
    void work()
    {
        EvaluatorScratch scratch;
        for (;;) {
            if (control_.stopRequested())
                return;
            const int i = next_.fetch_add(1, std::memory_order_relaxed);
            if (i >= count_)
                return;
            raiseCurrent(i + 1);
            const FormulaRating rating = rater_.rate(PreparedFormula(snapshot_.formulas[i]), scratch);
            accuracy_[i] = rater_.acceptedAccuracy(rating);
            done_[i] = 1;  // each slot has one writer; the joins publish them
            if (control_.afterFormula)
                control_.afterFormula(i + 1);
        }
    }

    void raiseCurrent(int formula)
    {
        int seen = control_.current_.load(std::memory_order_relaxed);
        while (seen < formula &&
               !control_.current_.compare_exchange_weak(seen, formula, std::memory_order_release, std::memory_order_relaxed)) {
        }
    }

    const SearchSnapshot& snapshot_;
    SearchControl& control_;
    FormulaRater rater_;
    const int count_;
    std::atomic<int> next_{0};
    std::vector<char> done_;
    std::vector<std::optional<std::string>> accuracy_;
};

SearchOutcome RunFormulaSearch(const SearchSnapshot& snapshot, SearchControl& control, int threads)
{
    return FormulaSearchRun(snapshot, control).run(threads);
}

}  // namespace karovi
