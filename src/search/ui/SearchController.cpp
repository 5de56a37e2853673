#include "search/ui/SearchController.h"

#include <QComboBox>
#include <QPushButton>
#include <QWidget>

#include "common/PlayTable.h"
#include "engine/ui/PlanController.h"
#include "platform/RecordDatabase.h"
#include "search/FormulaSearch.h"
#include "search/ui/BestFormulaWindow.h"
#include "search/ui/SearchProgressWindow.h"
#include "shell/ui/AppState.h"

namespace karovi {

namespace {
constexpr const char* kAttached = "karoviSearchAttached";
}  // namespace

SearchController::SearchController(QWidget& mainWindow, AppState& state, RecordDatabase& database, QObject* parent)
    : QObject(parent), m_mainWindow(mainWindow), m_state(state), m_database(database)
{
}

// The windows may already be going with the main window here; only the worker is stopped.
SearchController::~SearchController() { stopWorker(); }

void SearchController::shutdown()
{
    m_running = false;  // an outcome still on its way is dropped
    if (m_progress)
        m_progress->dismiss();
    stopWorker();
}

void SearchController::stopWorker()
{
    if (m_control)
        m_control->requestStop();
    if (m_worker.joinable())
        m_worker.join();
}

void SearchController::connectPlans(PlanController& plans)
{
    connect(&plans, &PlanController::searchRequested, this, [this](int playNumber) {
        if (playNumber >= 1 && playNumber <= kPlayCount)
            startSearch(PlayByNumber(playNumber));
    });
    QPointer<PlanController> target(&plans);
    m_applier = [target](const Play& play, const std::string& formula) {
        if (target)
            target->applyFormula(play, formula);
    };
}

SearchProgressWindow* SearchController::progressWindow() const { return m_progress; }
BestFormulaWindow* SearchController::bestFormulaWindow() const { return m_best; }

int SearchController::attachSearchButtons()
{
    int attached = 0;
    for (const Play& play : PlayTable()) {
        auto* button = m_mainWindow.findChild<QPushButton*>(QString::fromStdString(SearchButtonName(play)));
        if (!button)
            continue;
        if (!button->property(kAttached).toBool()) {
            button->setProperty(kAttached, true);
            connect(button, &QPushButton::clicked, this, [this, &play] { startSearch(play); });
        }
        button->setEnabled(!m_running);
        ++attached;
    }
    return attached;
}

QString SearchController::comboText(const std::string& name) const
{
    const auto* combo = m_mainWindow.findChild<QComboBox*>(QString::fromStdString(name));
    return combo ? combo->currentText() : QString();
}

void SearchController::setSearchButtonsEnabled(bool enabled)
{
    for (const Play& play : PlayTable())
        if (auto* button = m_mainWindow.findChild<QPushButton*>(QString::fromStdString(SearchButtonName(play))))
            button->setEnabled(enabled);
}

void SearchController::startSearch(const Play& play)
{
    if (m_running)
        return;  // one search at a time; the buttons are disabled meanwhile
    if (m_worker.joinable())
        m_worker.join();  // the previous worker has already handed back its outcome

    m_currentSearchPlay = std::string(play.name);
    m_results.clear();

    auto snapshot = std::make_shared<SearchSnapshot>();
    snapshot->play = &play;
    snapshot->draws = m_state.drawList().snapshot();
    snapshot->startPeriod = m_state.startPeriod();
    snapshot->formulaCountText = m_state.mirror().formulaCount;
    snapshot->periodsText = comboText(PeriodsComboName(play)).toStdString();
    snapshot->codesText = comboText(CodesComboName(play)).toStdString();
    snapshot->rateText = comboText(RateComboName(play)).toStdString();
    const bool walkable = !snapshot->draws.empty() && !snapshot->draws.front().period.empty();
    const int count =
        walkable && m_database.isOpen() ? FormulaCountToRate(snapshot->formulaCountText, m_database.recordCount()) : 0;

    m_control = std::make_shared<SearchControl>();
    if (!m_progress) {
        m_progress = new SearchProgressWindow(&m_mainWindow);
        connect(m_progress, &SearchProgressWindow::stopConfirmed, this, &SearchController::stopSearch);
    }
    m_progress->follow(snapshot, m_control, count);

    m_running = true;
    setSearchButtonsEnabled(false);
    emit searchStarted(QString::fromStdString(m_currentSearchPlay));

    const std::uint64_t generation = ++m_generation;
    // The worker reads the library itself (one locked unit per record), so that a large
    // library never holds up the windows; nothing else of the snapshot changes after this.
    m_worker = std::thread([this, generation, count, snapshot, control = m_control] {
        snapshot->formulas = ReadFormulaLibrary(m_database, count, control.get());
        SearchOutcome outcome = RunFormulaSearch(*snapshot, *control);
        QMetaObject::invokeMethod(
            this, [this, generation, outcome = std::move(outcome)] { finish(generation, outcome); },
            Qt::QueuedConnection);
    });
}

void SearchController::stopSearch()
{
    if (m_control)
        m_control->requestStop();
}

void SearchController::finish(std::uint64_t generation, const SearchOutcome& outcome)
{
    if (generation != m_generation || !m_running)
        return;
    m_running = false;
    m_results = outcome.results;
    if (m_progress)
        m_progress->searchEnded();
    setSearchButtonsEnabled(true);

    const Play* play = FindPlay(m_currentSearchPlay);
    if (play && (outcome.walked || play->searchListsWithoutDraws)) {
        if (!m_best) {
            m_best = new BestFormulaWindow(&m_mainWindow);
            connect(m_best, &BestFormulaWindow::formulaChosen, this, &SearchController::applyChosenFormula);
        }
        m_best->showResults(*play, m_results);
    }
    emit searchFinished(QString::fromStdString(m_currentSearchPlay));
}

void SearchController::applyChosenFormula(const Play& play, const std::string& formula)
{
    if (m_applier)
        m_applier(play, formula);
}

}  // namespace karovi
