/*
 * Builds the shell's parts on a MainWindow and is parented to it, so it lives as long as the
 * window. The draw list panel goes into the window's draw column. A countdown over the state's
 * draw list writes each tick into status-bar parts 7 and 8. The window's lottery-choice and
 * settings requests open their windows.
 */
#include "shell/ui/ShellParts.h"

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

ShellParts::ShellParts(MainWindow& window, AppState& state, RecordDatabase& db)
    : QObject(&window), window_(window), state_(state), db_(db)
{
    drawPanel_ = new DrawListPanel(window.drawColumn(), state);

    countdown_ = new CountdownTimer(state.drawList(), this);
    connect(countdown_, &CountdownTimer::ticked, this, [this](const QString& period, const QString& left) {
        window_.statusPart(kCountdownPeriodPart)->setText(period);
        window_.statusPart(kCountdownTimePart)->setText(left);
    });
    // Started only after the tick handler is connected, so no tick is emitted before the status
    // bar can show it.
    countdown_->start();

    connect(&window, &MainWindow::lotteryChoiceRequested, this, [this] { drawPanel_->showLotteryWindow(&window_); });
    connect(&window, &MainWindow::settingsRequested, this, &ShellParts::openSettingsWindow);
}

void ShellParts::openSettingsWindow()
{
    // Modal: exec returns when the user closes it, and the settings window is destroyed at the end
    // of this call.
    SettingsWindow settings(state_, db_);
    settings.exec();
}

}  // namespace karovi
