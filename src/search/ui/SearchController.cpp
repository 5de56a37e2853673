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
    : QObject(parent), mainWindow_(mainWindow), state_(state), database_(database)
{
}

// The windows may already be going with the main window here; only the worker is stopped.
SearchController::~SearchController() { stopWorker(); }

void SearchController::shutdown()
{
    running_ = false;  // an outcome still on its way is dropped
    if (progress_)
        progress_->dismiss();
    stopWorker();
}

void SearchController::stopWorker()
{
    if (control_)
        control_->requestStop();
    if (worker_.joinable())
        worker_.join();
}

void SearchController::connectPlans(PlanController& plans)
{
    connect(&plans, &PlanController::searchRequested, this, [this](int playNumber) {
        if (playNumber >= 1 && playNumber <= kPlayCount)
            startSearch(PlayByNumber(playNumber));
    });
    QPointer<PlanController> target(&plans);
    applier_ = [target](const Play& play, const std::string& formula) {
        if (target)
            target->applyFormula(play, formula);
    };
}

SearchProgressWindow* SearchController::progressWindow() const { return progress_; }
BestFormulaWindow* SearchController::bestFormulaWindow() const { return best_; }

int SearchController::attachSearchButtons()
{
    int attached = 0;
    for (const Play& play : PlayTable()) {
        auto* button = mainWindow_.findChild<QPushButton*>(QString::fromStdString(SearchButtonName(play)));
        if (!button)
            continue;
        if (!button->property(kAttached).toBool()) {
            button->setProperty(kAttached, true);
            connect(button, &QPushButton::clicked, this, [this, &play] { startSearch(play); });
        }
        button->setEnabled(!running_);
        ++attached;
    }
    return attached;
}

QString SearchController::comboText(const std::string& name) const
{
    const auto* combo = mainWindow_.findChild<QComboBox*>(QString::fromStdString(name));
    return combo ? combo->currentText() : QString();
}

void SearchController::setSearchButtonsEnabled(bool enabled)
{
    for (const Play& play : PlayTable())
        if (auto* button = mainWindow_.findChild<QPushButton*>(QString::fromStdString(SearchButtonName(play))))
            button->setEnabled(enabled);
}

void SearchController::startSearch(const Play& play)
{
    if (running_)
        return;  // one search at a time; the buttons are disabled meanwhile
    if (worker_.joinable())
        worker_.join();  // the previous worker has already handed back its outcome

    currentSearchPlay_ = std::string(play.name);
    results_.clear();

    auto snapshot = std::make_shared<SearchSnapshot>();
    snapshot->play = &play;
    snapshot->draws = state_.drawList().snapshot();
    snapshot->startPeriod = state_.startPeriod();
    snapshot->formulaCountText = state_.mirror().formulaCount;
    snapshot->periodsText = comboText(PeriodsComboName(play)).toStdString();
    snapshot->codesText = comboText(CodesComboName(play)).toStdString();
    snapshot->rateText = comboText(RateComboName(play)).toStdString();
    const bool walkable = !snapshot->draws.empty() && !snapshot->draws.front().period.empty();
    const int count =
        walkable && database_.isOpen() ? FormulaCountToRate(snapshot->formulaCountText, database_.recordCount()) : 0;

    control_ = std::make_shared<SearchControl>();
    if (!progress_) {
        progress_ = new SearchProgressWindow(&mainWindow_);
        connect(progress_, &SearchProgressWindow::stopConfirmed, this, &SearchController::stopSearch);
    }
    progress_->follow(snapshot, control_, count);

    running_ = true;
    setSearchButtonsEnabled(false);
    emit searchStarted(QString::fromStdString(currentSearchPlay_));

    const std::uint64_t generation = ++generation_;
    // The worker reads the library itself (one locked unit per record), so that a large
    // library never holds up the windows; nothing else of the snapshot changes after this.
    worker_ = std::thread([this, generation, count, snapshot, control = control_] {
        snapshot->formulas = ReadFormulaLibrary(database_, count, control.get());
        SearchOutcome outcome = RunFormulaSearch(*snapshot, *control);
        QMetaObject::invokeMethod(
            this, [this, generation, outcome = std::move(outcome)] { finish(generation, outcome); },
            Qt::QueuedConnection);
    });
}

void SearchController::stopSearch()
{
    if (control_)
        control_->requestStop();
}

void SearchController::finish(std::uint64_t generation, const SearchOutcome& outcome)
{
    if (generation != generation_ || !running_)
        return;
    running_ = false;
    results_ = outcome.results;
    if (progress_)
        progress_->searchEnded();
    setSearchButtonsEnabled(true);

    const Play* play = FindPlay(currentSearchPlay_);
    if (play && (outcome.walked || play->searchListsWithoutDraws)) {
        if (!best_) {
            best_ = new BestFormulaWindow(&mainWindow_);
            connect(best_, &BestFormulaWindow::formulaChosen, this, &SearchController::applyChosenFormula);
        }
        best_->showResults(*play, results_);
    }
    emit searchFinished(QString::fromStdString(currentSearchPlay_));
}

void SearchController::applyChosenFormula(const Play& play, const std::string& formula)
{
    if (applier_)
        applier_(play, formula);
}

}  // namespace karovi
