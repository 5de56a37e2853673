#include "search/ui/SearchController.h"

#include <QComboBox>
#include <QPushButton>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <utility>

#include "common/PlayTable.h"
#include "platform/database/RecordDatabase.h"
#include "platform/ui/Dialogs.h"
#include "search/FormulaSearch.h"
#include "search/ui/BestFormulaWindow.h"
#include "search/ui/SearchProgressWindow.h"
#include "shell/ui/AppState.h"
#include "shell/ui/PlayPanel.h"

namespace karovi {

namespace {

// Lets a report through at most every 50 ms, whichever rating thread asks: formulas are rated
// far faster than the progress window, which looks twice a second, could show them.
class ReportThrottle {
public:
    bool due()
    {
        const std::int64_t now = std::chrono::steady_clock::now().time_since_epoch() / kInterval;
        std::int64_t last = m_last.load(std::memory_order_relaxed);
        return now > last && m_last.compare_exchange_strong(last, now, std::memory_order_relaxed);
    }

private:
    static constexpr std::chrono::milliseconds kInterval{50};
    std::atomic<std::int64_t> m_last{0};
};

// The worker's hold on a search's control while it runs the search: its cancel flag stops the
// search too, and the start of each formula goes to `beforeFormula`.
class WorkerHooks {
public:
    WorkerHooks(SearchControl& control, const std::atomic<bool>& cancel, std::function<void(int)> beforeFormula)
        : m_control(control)
    {
        m_control.stopAlsoOn(&cancel);
        m_control.beforeFormula = std::move(beforeFormula);
    }
    ~WorkerHooks()
    {
        m_control.beforeFormula = nullptr;
        m_control.stopAlsoOn(nullptr);
    }
    WorkerHooks(const WorkerHooks&) = delete;
    WorkerHooks& operator=(const WorkerHooks&) = delete;

private:
    SearchControl& m_control;
};

}  // namespace

SearchController::SearchController(const PlayPanels& panels, QWidget* window, AppState& state,
                                   RecordDatabase& database, QObject* parent)
    : QObject(parent), m_panels(panels), m_window(window), m_state(state), m_database(database)
{
    for (const Play& play : PlayTable())
        if (PlayPanel* panel = m_panels.of(play))
            connect(panel, &PlayPanel::searchClicked, this, [this, &play] { startSearch(play); });
}

// The windows may already be going with the main window here; the task cancels the search,
// which watches its cancel flag, and waits for it.
SearchController::~SearchController() = default;

void SearchController::shutdown()
{
    m_running = false;  // an outcome still on its way is dropped
    if (m_progress)
        m_progress->dismiss();
    m_search.stop();
}

SearchProgressWindow* SearchController::progressWindow() const { return m_progress; }
BestFormulaWindow* SearchController::bestFormulaWindow() const { return m_best; }

void SearchController::setSearchButtonsEnabled(bool enabled)
{
    for (const Play& play : PlayTable())
        if (PlayPanel* panel = m_panels.of(play))
            panel->searchButton()->setEnabled(enabled);
}

void SearchController::startSearch(const Play& play)
{
    if (m_running)
        return;  // one search at a time; the buttons are disabled meanwhile
    const PlayPanel* panel = m_panels.of(play);

    m_currentSearchPlay = std::string(play.name);
    m_results.clear();

    auto snapshot = std::make_shared<SearchSnapshot>();
    snapshot->play = &play;
    snapshot->draws = m_state.drawList().snapshot();
    snapshot->startPeriod = m_state.startPeriod();
    snapshot->formulaCountText = m_state.mirror().formulaCount;
    if (panel) {
        snapshot->periodsText = panel->periodsCombo()->currentText().toStdString();
        snapshot->codesText = panel->codesCombo()->currentText().toStdString();
        snapshot->rateText = panel->rateCombo()->currentText().toStdString();
    }
    const bool walkable = !snapshot->draws.empty() && !snapshot->draws.front().period.empty();
    if (!walkable) {
        // Nothing to rate against: no progress to follow, only the reason to give.
        emit searchStarted(QString::fromStdString(m_currentSearchPlay));
        conclude(SearchOutcome{}, *snapshot);
        return;
    }
    const int count = m_database.isOpen() ? FormulaCountToRate(snapshot->formulaCountText, m_database.recordCount()) : 0;

    m_control = std::make_shared<SearchControl>();
    if (!m_progress) {
        m_progress = new SearchProgressWindow(m_window);
        connect(m_progress, &SearchProgressWindow::stopConfirmed, this, &SearchController::stopSearch);
    }
    m_progress->follow(snapshot, m_control, count);

    m_running = true;
    setSearchButtonsEnabled(false);
    emit searchStarted(QString::fromStdString(m_currentSearchPlay));

    // The worker reads the library itself (one locked unit per record), so that a large
    // library never holds up the windows; nothing else of the snapshot changes after this.
    // It stops at the control's request, which the progress window shares, and at once when
    // the program ends. It reports the formula being rated a few times a second.
    m_search.run(
        [&database = m_database, count, snapshot, control = m_control](const std::atomic<bool>& cancel,
                                                                       const auto& report) {
            ReportThrottle throttle;
            const WorkerHooks hooks(*control, cancel, [&](int) {
                if (throttle.due())
                    report(control->current());
            });
            snapshot->formulas = ReadFormulaLibrary(database, count, control.get());
            SearchOutcome outcome = RunFormulaSearch(*snapshot, *control);
            if (control->current() > 0)
                report(control->current());
            return outcome;
        },
        [this](int formula) {
            if (m_progress)
                m_progress->formulaBegun(formula);
        },
        [this, snapshot](const SearchOutcome& outcome) { finish(outcome, *snapshot); });
}

void SearchController::stopSearch()
{
    if (m_control)
        m_control->requestStop();
}

void SearchController::finish(const SearchOutcome& outcome, const SearchSnapshot& snapshot)
{
    if (!m_running)
        return;
    m_running = false;
    m_results = outcome.results;
    if (m_progress)
        m_progress->searchEnded();
    setSearchButtonsEnabled(true);
    conclude(outcome, snapshot);
}

void SearchController::conclude(const SearchOutcome& outcome, const SearchSnapshot& snapshot)
{
    // A search of some plays reaches its list even without draws; a search that reaches it
    // replaces the list of an earlier one. An empty list is not shown: the user is told why.
    const Play* play = FindPlay(m_currentSearchPlay);
    const bool reachesList = play && (outcome.walked || play->searchListsWithoutDraws);
    if (reachesList && !m_results.empty()) {
        if (!m_best) {
            m_best = new BestFormulaWindow(m_window);
            connect(m_best, &BestFormulaWindow::formulaChosen, this, &SearchController::formulaChosen);
        }
        m_best->showResults(*play, m_results);
    } else if (reachesList && m_best) {
        m_best->close();
    }
    emit searchFinished(QString::fromStdString(m_currentSearchPlay));

    const std::string why = NothingListedReason(outcome, snapshot.rateText, snapshot.formulaCountText);
    if (!why.empty())
        Dialogs::instance().notice(m_window, QStringLiteral("公式搜索"), QString::fromStdString(why),
                                   Dialogs::Icon::Information);
}

}  // namespace karovi
