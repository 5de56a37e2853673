#include "shell/ui/ShellController.h"

#include <QLabel>

#include "shell/ui/AppState.h"
#include "shell/ui/CountdownTimer.h"
#include "shell/ui/DrawListPanel.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/SettingsWindow.h"

namespace karovi {

namespace {
constexpr int kCountdownPeriodPart = 7;
constexpr int kCountdownTimePart = 8;
}  // namespace

ShellController::ShellController(MainWindow& window, AppState& state, RecordDatabase& db)
    : QObject(&window), m_window(window), m_state(state), m_db(db)
{
    m_drawPanel = new DrawListPanel(window.drawColumn(), state);

    m_countdown = new CountdownTimer(state.drawList(), this);
    connect(m_countdown, &CountdownTimer::ticked, this, [this](const QString& period, const QString& left) {
        m_window.statusPart(kCountdownPeriodPart)->setText(period);
        m_window.statusPart(kCountdownTimePart)->setText(left);
    });
    m_countdown->start();

    connect(&window, &MainWindow::lotteryChoiceRequested, this, [this] { m_drawPanel->showLotteryWindow(&m_window); });
    connect(&window, &MainWindow::settingsRequested, this, &ShellController::openSettingsWindow);
}

void ShellController::openSettingsWindow()
{
    SettingsWindow settings(m_state, m_db);
    settings.exec();
}

}  // namespace karovi
