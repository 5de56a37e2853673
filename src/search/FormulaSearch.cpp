#include "search/FormulaSearch.h"

#include <algorithm>
#include <thread>

#include "engine/CodeRanking.h"
#include "engine/Evaluator.h"
#include "engine/PlanWalk.h"
#include "engine/PlayKinds.h"
#include "platform/database/RecordDatabase.h"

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

std::string NothingListedReason(const SearchOutcome& outcome, std::string_view rateText,
                                std::string_view formulaCountText)
{
    if (!outcome.results.empty())
        return {};
    if (!outcome.walked)
        return "开奖号码列表是空的，无法搜索公式。\n\n请先更新开奖号码，或手动添加号码。";
    if (outcome.rated == 0 && !outcome.stopped)
        return "公式数是 " + std::string(formulaCountText) + "，没有公式可以搜索。\n\n请在参数设置中把公式数设为 1 或更大的数。";
    std::string reason = outcome.stopped ? "搜索已停止，已搜索的 " : "搜索了 ";
    reason += std::to_string(outcome.rated) + (outcome.stopped ? " 个公式中" : " 个公式，") + "没有一个的准确率达到 " +
              std::string(rateText) + "%。";
    if (!outcome.stopped)
        reason += "\n\n可以降低正确率，或改变期数、码数后再搜索。";
    return reason;
}

// ---- Rating ----

FormulaRater::FormulaRater(const SearchSnapshot& snapshot)
    : m_rows(snapshot.draws), m_rule(RuleOf(*snapshot.play)), m_periods(IntegerOf<int>(snapshot.periodsText)),
      m_codes(IntegerOf<int>(snapshot.codesText)), m_threshold(IntegerOf<int>(snapshot.rateText)),
      m_start(StartPosition(snapshot.draws, snapshot.startPeriod)),
      m_walkable(!snapshot.draws.empty() && !snapshot.draws.front().period.empty())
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
    if (!WalkRuns(m_rows, formula.formula()))
        return rating;
    WalkPlans(m_rule, m_rows, m_start, m_periods, m_codes, formula, scratch, [&](const PlanStep& plan) {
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
    if (!accuracy || !AccuracyAccepted(*accuracy, m_threshold))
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
        : m_snapshot(snapshot), m_control(control), m_rater(snapshot),
          m_count(static_cast<int>(snapshot.formulas.size())), m_done(m_count), m_accuracy(m_count)
    {
    }

    SearchOutcome run(int threads)
    {
        SearchOutcome outcome;
        outcome.walked = m_rater.walkable();
        if (!outcome.walked)
            return outcome;
        if (threads <= 0)
            threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        threads = std::clamp(threads, 1, std::max(m_count, 1));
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
        while (rated < m_count && m_done[rated])
            ++rated;
        outcome.rated = rated;
        outcome.stopped = rated < m_count;
        for (int i = 0; i < rated; ++i)
            if (m_accuracy[i])
                outcome.results.push_back({m_snapshot.formulas[i], m_snapshot.periodsText, m_snapshot.codesText,
                                           std::move(*m_accuracy[i])});
        return outcome;
    }

private:
    void work()
    {
        EvaluatorScratch scratch;
        for (;;) {
            if (m_control.stopRequested())
                return;
            const int i = m_next.fetch_add(1, std::memory_order_relaxed);
            if (i >= m_count)
                return;
            raiseCurrent(i + 1);
            if (m_control.beforeFormula)
                m_control.beforeFormula(i + 1);
            const FormulaRating rating = m_rater.rate(PreparedFormula(m_snapshot.formulas[i]), scratch);
            m_accuracy[i] = m_rater.acceptedAccuracy(rating);
            m_done[i] = 1;  // each slot has one writer; the joins publish them
            if (m_control.afterFormula)
                m_control.afterFormula(i + 1);
        }
    }

    void raiseCurrent(int formula)
    {
        int seen = m_control.m_current.load(std::memory_order_relaxed);
        while (seen < formula &&
               !m_control.m_current.compare_exchange_weak(seen, formula, std::memory_order_release, std::memory_order_relaxed)) {
        }
    }

    const SearchSnapshot& m_snapshot;
    SearchControl& m_control;
    FormulaRater m_rater;
    const int m_count;
    std::atomic<int> m_next{0};
    std::vector<char> m_done;
    std::vector<std::optional<std::string>> m_accuracy;
};

SearchOutcome RunFormulaSearch(const SearchSnapshot& snapshot, SearchControl& control, int threads)
{
    return FormulaSearchRun(snapshot, control).run(threads);
}

}  // namespace karovi
