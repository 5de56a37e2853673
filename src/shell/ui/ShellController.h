#pragma once

#include <QObject>

namespace karovi {

class AppConfig;
class AppState;
class CountdownTimer;
class DrawListPanel;
class MainWindow;
class RecordDatabase;
class VersionCheck;

// The shell's parts inside the main window, on the shared state: the draw list column, the
// countdown in status-bar parts 7 and 8, the window 彩种选择 (toolbar 更换彩种), the settings
// window 系统设置 (toolbar 参数设置), and the start-up version check with the self-update it
// offers. Lives as long as the main window.
class ShellController final : public QObject {
    Q_OBJECT
public:
    ShellController(MainWindow& window, AppState& state, RecordDatabase& db, const AppConfig& config);

    // The version check, as soon as the event loop runs.
    void start();

    DrawListPanel& drawPanel() const { return *m_drawPanel; }
    CountdownTimer& countdown() const { return *m_countdown; }
    VersionCheck& versionCheck() const { return *m_versionCheck; }

    // The settings window, modal and without an owner; returns when the user closed it.
    void openSettingsWindow();
    // The update downloader, modal; the program ends once the new version has started.
    void openUpdateDownloader();

signals:
    // The settings window has saved (SettingsWindow::saved): the plans are to be rebuilt before
    // its report, so connect directly.
    void settingsSaved();

private:
    MainWindow& m_window;
    AppState& m_state;
    RecordDatabase& m_db;
    const AppConfig& m_config;
    DrawListPanel* m_drawPanel;
    CountdownTimer* m_countdown;
    VersionCheck* m_versionCheck;
};

}  // namespace karovi
