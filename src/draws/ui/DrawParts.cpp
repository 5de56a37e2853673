#include "draws/ui/DrawParts.h"

#include <QAction>
#include <QCoreApplication>
#include <QTimer>

#include "draws/ui/DrawAnnouncer.h"
#include "draws/ui/DrawUpdater.h"
#include "draws/ui/VersionCheck.h"
#include "platform/HttpClient.h"
#include "shell/SelfUpdate.h"
#include "shell/ui/AppConfig.h"
#include "shell/ui/AppState.h"
#include "shell/ui/DrawListPanel.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/UpdateDownloaderWindow.h"

namespace karovi {

namespace {
constexpr int kNewestPeriodPart = 2;
constexpr int kNewestDigitsPart = 4;
}  // namespace

SourceAddresses DrawParts::addressesFrom(const AppConfig& config)
{
    SourceAddresses addresses;
    for (const DrawSourceInfo& info : AllSources())
        addresses.of(info.source) =
            config.value(QStringLiteral("sources/") + QLatin1String(info.settingKey)).trimmed().toStdString();
    return addresses;
}

DrawParts::DrawParts(MainWindow& window, AppState& state, DrawListPanel& panel, const AppConfig& config)
    : QObject(&window), state_(state)
{
    setObjectName(QStringLiteral("开奖更新"));
    // libcurl is set up here, on the UI thread, before the first worker can use it.
    HttpGlobalInit();
    announcer_ = new DrawAnnouncer(this);

    DrawUpdater::Controls controls;
    controls.lotteryChoice = [&panel] { return panel.lotteryChoice(); };
    controls.setRunning = [&panel](bool running) { panel.setUpdateRunning(running); };
    controls.periodPart = window.statusPart(kNewestPeriodPart);
    controls.digitsPart = window.statusPart(kNewestDigitsPart);
    updater_ = new DrawUpdater(state, std::move(controls), addressesFrom(config), *announcer_, this);
    connect(&state, &AppState::drawsReloadRequested, updater_, &DrawUpdater::reloadDraws);
    // 手动导入 (hidden in the menu) updates without emptying the list.
    if (auto* import = window.findChild<QAction*>(QStringLiteral("菜单_手动导入")))
        connect(import, &QAction::triggered, updater_, &DrawUpdater::startUpdate);

    // A draw added by hand is spoken like a fetched one.
    connect(&state, &AppState::newestDrawAnnounceRequested, this, [this] {
        if (state_.voiceOn())
            announcer_->announce(state_.drawList().digits(0));
    });

    versionCheck_ = new VersionCheck(config.siteAddress(), &window, this);
    versionCheck_->setOpenDownloader([this, &window, &config] { openUpdateDownloader(window, config); });
}

void DrawParts::start()
{
    // Both run once the event loop turns, that is after the main window has been shown.
    QTimer::singleShot(0, this, [this] {
        versionCheck_->start();
        updater_->startUpdate();
    });
}

void DrawParts::openUpdateDownloader(MainWindow& window, const AppConfig& config)
{
    emit updateDownloadRequested();
    const QString fallback = QString::fromStdString(DefaultUpdateAddress(config.siteAddress().toStdString()));
    const QString address = config.value(QString::fromUtf8(kUpdateAddressKey.data(), kUpdateAddressKey.size()), fallback);
    RunUpdateDownloader(window, address, config.dataDir(), QCoreApplication::applicationFilePath());
}

}  // namespace karovi
