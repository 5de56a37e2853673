#include "shell/ui/ShellController.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

#include "platform/ui/AppConfig.h"
#include "shell/SelfUpdate.h"
#include "shell/ui/AppState.h"
#include "shell/ui/CountdownTimer.h"
#include "shell/ui/DrawListPanel.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/SettingsWindow.h"
#include "shell/ui/UpdateDownloaderWindow.h"
#include "shell/ui/VersionCheck.h"

namespace karovi {

namespace {
constexpr int kCountdownPeriodPart = 7;
constexpr int kCountdownTimePart = 8;
}  // namespace

ShellController::ShellController(MainWindow& window, AppState& state, RecordDatabase& db, const AppConfig& config)
    : QObject(&window), m_window(window), m_state(state), m_db(db), m_config(config)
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

    m_versionCheck = new VersionCheck(config.siteAddress(), &window, this);
    m_versionCheck->setOpenDownloader([this] { openUpdateDownloader(); });
}

void ShellController::start()
{
    // Once the event loop turns, that is after the main window has been shown.
    QTimer::singleShot(0, m_versionCheck, &VersionCheck::start);
}

void ShellController::openSettingsWindow()
{
    SettingsWindow settings(m_state, m_db);
    connect(&settings, &SettingsWindow::saved, this, &ShellController::settingsSaved);
    settings.exec();
}

void ShellController::openUpdateDownloader()
{
    const QString siteDefault = QString::fromStdString(DefaultUpdateAddress(m_config.siteAddress().toStdString()));
    const QString address = m_config.value(ini::kUpdateAddress, siteDefault);
    RunUpdateDownloader(m_window, address, m_config.dataDir(), QCoreApplication::applicationFilePath());
}

}  // namespace karovi
