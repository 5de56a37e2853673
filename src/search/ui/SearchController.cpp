#include "search/ui/SearchController.h"

#include <QComboBox>
#include <QPushButton>

#include "common/PlayTable.h"
#include "platform/database/RecordDatabase.h"
#include "search/FormulaSearch.h"
#include "search/ui/BestFormulaWindow.h"
#include "search/ui/SearchProgressWindow.h"
#include "shell/ui/AppState.h"
#include "shell/ui/PlayPanel.h"

namespace karovi {

SearchController::SearchController(const PlayPanels& panels, QWidget* window, AppState& state,
                                   RecordDatabase& database, QObject* parent)
    : QObject(parent), m_panels(panels), m_window(window), m_state(state), m_database(database)
{
    for (const Play& play : PlayTable())
        if (PlayPanel* panel = m_panels.of(play))
            connect(panel, &PlayPanel::searchClicked, this, [this, &play] { startSearch(play); });
}

// The windows may already be going with the main window here; only the search is stopped
// (its task waits for it).
SearchController::~SearchController()
{
    if (m_control)
        m_control->requestStop();
}

void SearchController::shutdown()
{
    m_running = false;  // an outcome still on its way is dropped
    if (m_progress)
        m_progress->dismiss();
    if (m_control)
        m_control->requestStop();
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
    const int count =
        walkable && m_database.isOpen() ? FormulaCountToRate(snapshot->formulaCountText, m_database.recordCount()) : 0;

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
    // It stops at the control's request, which the progress window shares.
    m_search.run(
        [&database = m_database, count, snapshot, control = m_control](const std::atomic<bool>&) {
            snapshot->formulas = ReadFormulaLibrary(database, count, control.get());
            return RunFormulaSearch(*snapshot, *control);
        },
        [this](const SearchOutcome& outcome) { finish(outcome); });
}

void SearchController::stopSearch()
{
    if (m_control)
        m_control->requestStop();
}

void SearchController::finish(const SearchOutcome& outcome)
{
    if (!m_running)
        return;
    m_running = false;
    m_results = outcome.results;
    if (m_progress)
        m_progress->searchEnded();
    setSearchButtonsEnabled(true);

    const Play* play = FindPlay(m_currentSearchPlay);
    if (play && (outcome.walked || play->searchListsWithoutDraws)) {
        if (!m_best) {
            m_best = new BestFormulaWindow(m_window);
            connect(m_best, &BestFormulaWindow::formulaChosen, this, &SearchController::applyChosenFormula);
        }
        m_best->showResults(*play, m_results);
    }
    emit searchFinished(QString::fromStdString(m_currentSearchPlay));
}

void SearchController::applyChosenFormula(const Play& play, const std::string& formula)
{
    emit formulaChosen(play, formula);
}

}  // namespace karovi
