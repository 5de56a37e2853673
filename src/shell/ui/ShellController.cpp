#include "shell/ui/ShellController.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

#include "platform/ui/AppConfig.h"
#include "shell/SelfUpdate.h"
#include "shell/ui/AppState.h"
#include "shell/ui/CountdownTimer.h"
#include "shell/ui/DrawListPanel.h"
#include "shell/ui/NewestDrawStatus.h"
#include "shell/ui/SettingsWindow.h"
#include "shell/ui/UpdateDownloaderWindow.h"
#include "shell/ui/VersionCheck.h"

namespace karovi {

ShellController::ShellController(const Places& places, AppState& state, RecordDatabase& db, const AppConfig& config)
    : QObject(places.window), m_window(places.window), m_state(state), m_db(db), m_config(config)
{
    m_drawPanel = new DrawListPanel(places.drawColumn, state);
    ShowNewestDraw(state.drawList(), places.newestPeriod, places.newestDigits);

    m_countdown = new CountdownTimer(state.drawList(), this);
    connect(m_countdown, &CountdownTimer::ticked, this,
            [nextPeriod = places.nextPeriod, timeLeft = places.timeLeft](const QString& period, const QString& left) {
                nextPeriod->setText(period);
                timeLeft->setText(left);
            });
    m_countdown->start();

    m_versionCheck = new VersionCheck(config.siteAddress(), m_window, this);
    m_versionCheck->setOpenDownloader([this] { openUpdateDownloader(QCoreApplication::applicationFilePath()); });
}

void ShellController::start()
{
    // Once the event loop turns, that is after the main window has been shown.
    QTimer::singleShot(0, m_versionCheck, &VersionCheck::start);
}

void ShellController::openLotteryWindow() { m_drawPanel->showLotteryWindow(m_window); }

void ShellController::openSettingsWindow()
{
    SettingsWindow settings(m_state, m_db);
    connect(&settings, &SettingsWindow::saved, this, &ShellController::settingsSaved);
    settings.exec();
}

void ShellController::openUpdateDownloader(const QString& programPath)
{
    const QString siteDefault = QString::fromStdString(DefaultUpdateAddress(m_config.siteAddress().toStdString()));
    const QString address = m_config.value(ini::kUpdateAddress, siteDefault);
    if (RunUpdateDownloader(address, m_config.dataDir(), programPath))
        emit newVersionStarted();
}

}  // namespace karovi
