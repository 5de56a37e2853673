#include "app/Application.h"

#include <QAction>
#include <QApplication>

#include "broadcast/ui/GroupSendController.h"
#include "draws/ui/DrawController.h"
#include "draws/ui/DrawUpdater.h"
#include "plans/ui/PlanController.h"
#include "search/ui/SearchController.h"
#include "shell/ui/DrawListPanel.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/ShellController.h"

namespace karovi {

// Who hears what. Every connection is direct: a sender relies on its receivers having run when
// emit returns (the settings window reports its save after the plans are rebuilt, a new draw's
// plans are reloaded before they are refreshed).
void Application::connectParts()
{
    MainWindow* window = m_window.get();
    DrawListPanel* drawPanel = &m_shell->drawPanel();
    DrawUpdater* updater = &m_draws->updater();

    // The draws: 手动更新 and a lottery choice empty the list and fetch the lottery's draws anew;
    // the hidden 手动导入 fetches without emptying it.
    connect(drawPanel, &DrawListPanel::listEmptiedForReload, updater, &DrawUpdater::reloadDraws);
    connect(window->manualImportAction(), &QAction::triggered, updater, &DrawUpdater::startUpdate);

    // A new draw, fetched (its digits already spoken) or added by hand (spoken here), loads the
    // stored plan settings and reruns every plan; a fetched one then refreshes all plans, and
    // every full refresh ends with the group send when automatic sending is on.
    connect(updater, &DrawUpdater::newDrawArrived, m_plans, &PlanController::loadPlanSettings);
    connect(updater, &DrawUpdater::newDrawArrived, m_plans, &PlanController::refreshAllPlans);
    connect(drawPanel, &DrawListPanel::drawAdded, m_draws, &DrawController::announceNewestDraw);
    connect(drawPanel, &DrawListPanel::drawAdded, m_plans, &PlanController::loadPlanSettings);
    connect(m_shell, &ShellController::settingsSaved, m_plans, &PlanController::refreshAllPlans);
    connect(m_plans, &PlanController::allPlansRefreshed, m_groupSend, &GroupSendController::onAllPlansRefreshed);
    // The plans follow the list's other changes quietly, without the group send: the list emptied
    // for a reload (every plan box empties with it) and an update that changes the list under the
    // same newest draw. A row deleted by double-click reruns nothing.
    connect(drawPanel, &DrawListPanel::listEmptiedForReload, m_plans, &PlanController::refreshFavourites);
    connect(updater, &DrawUpdater::drawsChanged, m_plans, &PlanController::refreshFavourites);

    // A formula chosen from a search becomes its play's applied formula.
    connect(m_search, &SearchController::formulaChosen, m_plans, &PlanController::applyFormula);

    // The toolbar's and the roll-up menu's windows.
    connect(window, &MainWindow::lotteryChoiceRequested, m_shell, &ShellController::openLotteryWindow);
    connect(window, &MainWindow::settingsRequested, m_shell, &ShellController::openSettingsWindow);
    connect(window, &MainWindow::toolWindowRequested, this, &Application::openToolWindow);

    // The ways out. A new version that has started ends this one without the close question.
    connect(m_shell, &ShellController::newVersionStarted, window, &MainWindow::closeForGood);
    connect(window, &MainWindow::exitConfirmed, this, &Application::shutdown);
    // Windows opened without an owner go with the main window, so the program ends with it.
    connect(window, &MainWindow::closed, this, [this] {
        m_search->shutdown();  // the user has agreed to close: a running search stops unasked
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget != m_window.get() && widget->isVisible())
                widget->close();
    });
}

}  // namespace karovi
