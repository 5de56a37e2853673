#pragma once

#include <QObject>
#include <QPointer>
#include <memory>
#include <string>

#include "common/PlayTable.h"
#include "platform/ui/BackgroundTask.h"
#include "search/SearchText.h"
#include "shell/ui/PlanPages.h"

namespace karovi {

class AppState;
class BestFormulaWindow;
class RecordDatabase;
class SearchControl;
class SearchProgressWindow;
struct SearchOutcome;
struct SearchSnapshot;

// The formula search of the main window: the 45 搜索 buttons start a search of their play on a
// worker over a snapshot (draws, start period, the library formulas 1..公式数 and the play's
// combo texts at the start), the 公式搜索 window follows it, and the 当前最佳公式 window lists
// the accepted formulas and passes a chosen one on for the play its list was made for.
class SearchController final : public QObject {
    Q_OBJECT
public:
    // Starts a search at each play panel's 搜索 button; `window` (the main window) owns the
    // progress and best-formula windows.
    SearchController(const PlayPanels& panels, QWidget* window, AppState& state, RecordDatabase& database,
                     QObject* parent = nullptr);
    ~SearchController() override;

    // The program is ending: stops a running search without a question, closes its progress
    // window, drops its outcome and waits for its worker.
    void shutdown();

    // A play's 搜索 click: names the play, opens the progress window and starts the search.
    void startSearch(const Play& play);
    // Asks the running search to stop at its next formula (the progress window's confirmed 取消).
    void stopSearch();

    bool running() const { return m_running; }
    // The play of the latest 搜索 click (empty before the first).
    const std::string& currentSearchPlay() const { return m_currentSearchPlay; }
    // The lines accepted by the latest search.
    const SearchResults& results() const { return m_results; }

    SearchProgressWindow* progressWindow() const;
    BestFormulaWindow* bestFormulaWindow() const;

signals:
    void searchStarted(const QString& play);
    // The search has ended (run out or stopped) and what it accepted, if anything, is listed.
    void searchFinished(const QString& play);
    // The user chose a formula of the best-formula list for the list's play.
    void formulaChosen(const karovi::Play& play, const std::string& formula);

private:
    void finish(const SearchOutcome& outcome, const SearchSnapshot& snapshot);
    // Lists what the search accepted, or says why it lists nothing.
    void conclude(const SearchOutcome& outcome, const SearchSnapshot& snapshot);
    void setSearchButtonsEnabled(bool enabled);

    PlayPanels m_panels;
    QWidget* m_window;
    AppState& m_state;
    RecordDatabase& m_database;
    QPointer<SearchProgressWindow> m_progress;
    QPointer<BestFormulaWindow> m_best;
    std::string m_currentSearchPlay;
    SearchResults m_results;
    bool m_running = false;
    std::shared_ptr<SearchControl> m_control;
    BackgroundTask m_search;
};

}  // namespace karovi
