/*
 * Connects the shell's parts to the main window's places. It builds the draw-list panel in the
 * draw column, binds the newest-draw and countdown labels, keeps the banner in step with the
 * lottery choice, and prepares the version check. The version check runs only after start is
 * called, and then only once the event loop turns. The open methods show the lottery, settings and
 * update downloader windows on request and report through signals.
 */
#include "shell/ui/ShellController.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QTimer>
#include <utility>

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

ShellController::ShellController(const Places& places, AppState& state, RecordDatabase& db, const AppConfig& config,
                                 DrawListPanel::UnsetSources unsetSources)
    : QObject(places.window),
      m_window(places.window),
      m_banner(places.banner),
      m_bannerText(places.banner->text()),
      m_state(state),
      m_db(db),
      m_config(config)
{
    m_drawPanel = new DrawListPanel(places.drawColumn, state, std::move(unsetSources));
    ShowNewestDraw(state.drawList(), places.newestPeriod, places.newestDigits);
    // Shown now and again on every change of lottery choice, since whether a source is missing
    // depends on the choice.
    showSourceNotice();
    connect(&state, &AppState::lotteryChoiceChanged, this, &ShellController::showSourceNotice);

    m_countdown = new CountdownTimer(state.drawList(), this);
    connect(m_countdown, &CountdownTimer::ticked, this,
            [nextPeriod = places.nextPeriod, timeLeft = places.timeLeft](const QString& period, const QString& left) {
                nextPeriod->setText(period);
                timeLeft->setText(left);
            });
    m_countdown->start();

    m_versionCheck = new VersionCheck(config.siteAddress(), m_window, this);
    // The downloader is given the running program's own path.
    m_versionCheck->setOpenDownloader([this] { openUpdateDownloader(QCoreApplication::applicationFilePath()); });
}

void ShellController::start()
{
    // Once the event loop turns, that is after the main window has been shown.
    QTimer::singleShot(0, m_versionCheck, &VersionCheck::start);
}

// Without a result page the list keeps the draws entered by hand, and 手动更新 leaves it as it
// is: the banner says so where the user looks, the tooltip says where the key goes.
void ShellController::showSourceNotice()
{
    // An empty key means the chosen lottery has a source, so the saved banner text returns and the
    // tooltip is cleared.
    const QString key = QString::fromStdString(m_drawPanel->unsetSource(m_state.lotteryChoice()));
    if (key.isEmpty()) {
        m_banner->setText(m_bannerText);
        m_banner->setToolTip({});
        return;
    }
    m_banner->setText(QStringLiteral("未设开奖来源：[sources] %1").arg(key));
    m_banner->setToolTip(QStringLiteral("本彩种没有设置开奖来源，号码只能手动添加。要自动更新，请在 %1 的 [sources] "
                                        "中给 %2 填上开奖页面的地址（协议和主机）。")
                             .arg(QDir::toNativeSeparators(m_config.iniPath()), key));
}

void ShellController::openLotteryWindow() { m_drawPanel->showLotteryWindow(m_window); }

void ShellController::openSettingsWindow()
{
    // Built on the stack and run modally, so every opening loads the stored values afresh and the
    // dialog is destroyed once exec returns.
    SettingsWindow settings(m_state, m_db);
    connect(&settings, &SettingsWindow::saved, this, &ShellController::settingsSaved);
    settings.exec();
}

void ShellController::openUpdateDownloader(const QString& programPath)
{
    // The configured update address wins; without one, the address derived from the site address
    // is used.
    const QString siteDefault = QString::fromStdString(DefaultUpdateAddress(m_config.siteAddress().toStdString()));
    const QString address = m_config.value(ini::kUpdateAddress, siteDefault);
    // newVersionStarted is emitted only when the downloader reports success.
    if (RunUpdateDownloader(address, m_config.dataDir(), programPath))
        emit newVersionStarted();
}

}  // namespace karovi
