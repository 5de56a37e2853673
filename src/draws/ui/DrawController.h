#pragma once

#include <QObject>

#include "draws/DrawSources.h"

namespace karovi {

class AppConfig;
class AppState;
class DrawAnnouncer;
class DrawListPanel;
class DrawUpdater;
class MainWindow;
class VersionCheck;

// The draw acquisition inside the main window: the updates that fill the draw list (started at
// start-up, by the timer 时钟_更新, by 手动更新 and by a lottery choice), the spoken digits of a
// new draw and the start-up version check. Lives as long as the main window.
class DrawController final : public QObject {
    Q_OBJECT
public:
    DrawController(MainWindow& window, AppState& state, DrawListPanel& panel, const AppConfig& config);

    // The version check and the first update, both as soon as the event loop runs.
    void start();

    DrawUpdater& updater() const { return *m_updater; }
    DrawAnnouncer& announcer() const { return *m_announcer; }
    VersionCheck& versionCheck() const { return *m_versionCheck; }

    // The base address of every result page, from karovi.ini ([sources], one key per page).
    static SourceAddresses addressesFrom(const AppConfig& config);

signals:
    // The user answered Yes to "有新版本确定更新吗？"; the downloader window opens next.
    void updateDownloadRequested();

private:
    // The update downloader, modal; the program ends once the new version has started.
    void openUpdateDownloader(MainWindow& window, const AppConfig& config);

    AppState& m_state;
    DrawAnnouncer* m_announcer;
    DrawUpdater* m_updater;
    VersionCheck* m_versionCheck;
};

}  // namespace karovi
