#include "draws/ui/DrawController.h"

#include <QAction>
#include <QCoreApplication>
#include <QTimer>

#include "draws/ui/DrawAnnouncer.h"
#include "draws/ui/DrawUpdater.h"
#include "shell/ui/VersionCheck.h"
#include "platform/HttpClient.h"
#include "shell/SelfUpdate.h"
#include "platform/ui/AppConfig.h"
#include "shell/ui/AppState.h"
#include "shell/ui/DrawListPanel.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/UpdateDownloaderWindow.h"

namespace karovi {

namespace {
constexpr int kNewestPeriodPart = 2;
constexpr int kNewestDigitsPart = 4;
}  // namespace

SourceAddresses DrawController::addressesFrom(const AppConfig& config)
{
    SourceAddresses addresses;
    for (const DrawSourceInfo& info : AllSources())
        addresses.of(info.source) =
            config.value(QStringLiteral("sources/") + QLatin1String(info.settingKey)).trimmed().toStdString();
    return addresses;
}

DrawController::DrawController(MainWindow& window, AppState& state, DrawListPanel& panel, const AppConfig& config)
    : QObject(&window), m_state(state)
{
    setObjectName(QStringLiteral("开奖更新"));
    // libcurl is set up here, on the UI thread, before the first worker can use it.
    HttpGlobalInit();
    m_announcer = new DrawAnnouncer(this);

    DrawUpdater::Controls controls;
    controls.lotteryChoice = [&panel] { return panel.lotteryChoice(); };
    controls.setRunning = [&panel](bool running) { panel.setUpdateRunning(running); };
    controls.periodPart = window.statusPart(kNewestPeriodPart);
    controls.digitsPart = window.statusPart(kNewestDigitsPart);
    m_updater = new DrawUpdater(state, std::move(controls), addressesFrom(config), *m_announcer, this);
    connect(&state, &AppState::drawsReloadRequested, m_updater, &DrawUpdater::reloadDraws);
    // 手动导入 (hidden in the menu) updates without emptying the list.
    if (auto* import = window.findChild<QAction*>(QStringLiteral("菜单_手动导入")))
        connect(import, &QAction::triggered, m_updater, &DrawUpdater::startUpdate);

    // A draw added by hand is spoken like a fetched one.
    connect(&state, &AppState::newestDrawAnnounceRequested, this, [this] {
        if (m_state.voiceOn())
            m_announcer->announce(m_state.drawList().digits(0));
    });

    m_versionCheck = new VersionCheck(config.siteAddress(), &window, this);
    m_versionCheck->setOpenDownloader([this, &window, &config] { openUpdateDownloader(window, config); });
}

void DrawController::start()
{
    // Both run once the event loop turns, that is after the main window has been shown.
    QTimer::singleShot(0, this, [this] {
        m_versionCheck->start();
        m_updater->startUpdate();
    });
}

void DrawController::openUpdateDownloader(MainWindow& window, const AppConfig& config)
{
    emit updateDownloadRequested();
    const QString fallback = QString::fromStdString(DefaultUpdateAddress(config.siteAddress().toStdString()));
    const QString address = config.value(QString::fromUtf8(kUpdateAddressKey.data(), kUpdateAddressKey.size()), fallback);
    RunUpdateDownloader(window, address, config.dataDir(), QCoreApplication::applicationFilePath());
}

}  // namespace karovi
