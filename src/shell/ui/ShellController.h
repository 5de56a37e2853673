#pragma once

#include <QObject>
#include <QString>

#include "shell/ui/DrawListPanel.h"

class QGroupBox;
class QLabel;
class QWidget;

namespace karovi {

class AppConfig;
class AppState;
class CountdownTimer;
class RecordDatabase;
class VersionCheck;

// The shell's parts inside the main window, on the shared state: the draw list column, the
// newest draw, the countdown and a lottery's missing result page in the status bar, the window
// 彩种选择 (toolbar 更换彩种), the settings window 系统设置 (toolbar 参数设置), and the start-up
// version check with the self-update it offers. Lives as long as the main window.
class ShellController final : public QObject {
    Q_OBJECT
public:
    // Where the shell shows itself.
    struct Places {
        QWidget* window = nullptr;        // the main window: owner of the shell's windows and parts
        QGroupBox* drawColumn = nullptr;  // 分组框2, which the draw list column fills
        QLabel* banner = nullptr;         // the status bar's first part
        QLabel* newestPeriod = nullptr;   // the status-bar parts of the newest draw
        QLabel* newestDigits = nullptr;
        QLabel* nextPeriod = nullptr;     // the status-bar parts of the countdown
        QLabel* timeLeft = nullptr;
    };

    // `unsetSources`: the lotteries without a result page address (DrawListPanel); while one of
    // them is chosen, the banner says which karovi.ini key gives it one.
    ShellController(const Places& places, AppState& state, RecordDatabase& db, const AppConfig& config,
                    DrawListPanel::UnsetSources unsetSources = {});

    // The version check, as soon as the event loop runs.
    void start();

    DrawListPanel& drawPanel() const { return *m_drawPanel; }
    CountdownTimer& countdown() const { return *m_countdown; }
    VersionCheck& versionCheck() const { return *m_versionCheck; }

    // The window 彩种选择, not modal, owned by the main window.
    void openLotteryWindow();
    // The settings window, modal and without an owner; returns when the user closed it.
    void openSettingsWindow();
    // The update downloader, modal, replacing the program file at `programPath`; returns when
    // the user closed it or the new version has started (newVersionStarted).
    void openUpdateDownloader(const QString& programPath);

signals:
    // The settings window has saved (SettingsWindow::saved): the plans are to be rebuilt before
    // its report, so connect directly.
    void settingsSaved();
    // The update has installed and started the new version: this program is to end now, without
    // asking "您确定关闭程序？", whose No would keep two versions running side by side.
    void newVersionStarted();

private:
    void showSourceNotice();

    QWidget* m_window;
    QLabel* m_banner;
    QString m_bannerText;
    AppState& m_state;
    RecordDatabase& m_db;
    const AppConfig& m_config;
    DrawListPanel* m_drawPanel;
    CountdownTimer* m_countdown;
    VersionCheck* m_versionCheck;
};

}  // namespace karovi
