#pragma once

#include <QObject>

namespace karovi {

class AppState;
class CountdownTimer;
class DrawListPanel;
class MainWindow;
class RecordDatabase;

// The shell's parts inside the main window, on the shared state: the draw list column, the
// countdown in status-bar parts 7 and 8, the window 彩种选择 (toolbar 更换彩种) and the settings
// window 系统设置 (toolbar 参数设置). Lives as long as the main window.
class ShellController final : public QObject {
    Q_OBJECT
public:
    ShellController(MainWindow& window, AppState& state, RecordDatabase& db);

    DrawListPanel& drawPanel() const { return *m_drawPanel; }
    CountdownTimer& countdown() const { return *m_countdown; }

    // The settings window, modal and without an owner; returns when the user closed it.
    void openSettingsWindow();

private:
    MainWindow& m_window;
    AppState& m_state;
    RecordDatabase& m_db;
    DrawListPanel* m_drawPanel;
    CountdownTimer* m_countdown;
};

}  // namespace karovi
