#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/DrawRow.h"
#include "common/PlayTable.h"
#include "search/SearchText.h"

namespace karovi {

class RecordDatabase;
class PreparedFormula;
struct PlayRule;
class EvaluatorScratch;

// Everything one search reads, taken when the search starts; the worker never looks at the
// windows or the database again.
struct SearchSnapshot {
    const Play* play = nullptr;
    DrawRows draws;                 // newest first, as the draw list holds them
    std::string startPeriod;        // 始期
    std::string formulaCountText;   // text of 编辑框_公式数
    std::string periodsText;        // the play's 期数 combo text
    std::string codesText;          // its 码数 combo text
    std::string rateText;           // its 正确率 combo text
    std::vector<std::string> formulas;  // library formulas 1, 2, ... (those that exist)
};

// How many formulas a search rates: the 公式数 value, cut to the records the library holds.
int FormulaCountToRate(std::string_view formulaCountText, int libraryRecords);

// Shared between the window that shows a search and the worker that runs it.
class SearchControl {
public:
    void requestStop() { m_stop.store(true, std::memory_order_relaxed); }
    bool stopRequested() const
    {
        const std::atomic<bool>* cancel = m_cancel.load(std::memory_order_relaxed);
        return m_stop.load(std::memory_order_relaxed) || (cancel != nullptr && cancel->load(std::memory_order_relaxed));
    }
    // While the worker runs the search it also stops once its own cancel flag is set (the
    // program is ending); nullptr when the worker is done with the flag.
    void stopAlsoOn(const std::atomic<bool>* cancel) { m_cancel.store(cancel, std::memory_order_relaxed); }
    // Number (1-based) of the latest formula whose rating has begun; 0 before the first.
    // Acquires what the rating thread wrote before it began that formula (the snapshot's formulas).
    int current() const { return m_current.load(std::memory_order_acquire); }
    // Called on the rating thread when the rating of formula i (1-based) begins.
    std::function<void(int formula)> beforeFormula;
    // Called on the rating thread right after formula i (1-based) has been rated.
    std::function<void(int formula)> afterFormula;

private:
    friend class FormulaSearchRun;
    std::atomic<bool> m_stop{false};
    std::atomic<const std::atomic<bool>*> m_cancel{nullptr};
    std::atomic<int> m_current{0};
};

// Formulas 1..count (field 公式), each record read as one locked unit. Reading ends early when
// control asks to stop or the database has been closed.
std::vector<std::string> ReadFormulaLibrary(RecordDatabase& db, int count, const SearchControl* control = nullptr);

struct FormulaRating {
    int hits = 0;
    int misses = 0;
    bool operator==(const FormulaRating&) const = default;
};

struct SearchOutcome {
    bool walked = false;   // false when the newest row has no period: nothing was rated
    bool stopped = false;  // the user stopped it before the last formula
    int rated = 0;         // formulas 1..rated were rated
    SearchResults results; // the accepted ones, in library order
};

// Why a search lists no formula, for the user: there were no draws to rate against, no formula
// to rate (公式数 `formulaCountText`), or none of those rated reached the 正确率 `rateText`.
// Empty when it lists some.
std::string NothingListedReason(const SearchOutcome& outcome, std::string_view rateText,
                                std::string_view formulaCountText);

// Rates formulas for one play over one snapshot (which it must not outlive), exactly as the
// play's plans would mark them.
class FormulaRater {
public:
    explicit FormulaRater(const SearchSnapshot& snapshot);
    FormulaRater(SearchSnapshot&&) = delete;  // it keeps a reference to the draws

    // Whether the snapshot has anything to rate against (the newest row has a period).
    bool walkable() const { return m_walkable; }
    // Hits and misses of the plans of one formula. Safe to call from several threads.
    FormulaRating rate(std::string_view formula) const;
    // The same for a prepared formula with the calling thread's evaluator storage.
    FormulaRating rate(const PreparedFormula& formula, EvaluatorScratch& scratch) const;
    // The accuracy text of a rating that makes a result line; nothing when it is refused.
    std::optional<std::string> acceptedAccuracy(const FormulaRating& rating) const;

private:
    const DrawRows& m_rows;
    const PlayRule& m_rule;
    int m_periods;    // 期数
    int m_codes;      // 码数
    int m_threshold;  // 正确率
    int m_start;      // row position of the start row
    bool m_walkable;
};

// Runs a whole search: every formula of the snapshot in turn (in parallel on `threads`
// threads, 0 = one per core), stopping at the next formula once control asks to.
SearchOutcome RunFormulaSearch(const SearchSnapshot& snapshot, SearchControl& control, int threads = 0);

}  // namespace karovi
