#pragma once

#include <QObject>
#include <memory>

#include "app/DataFolder.h"
#include "broadcast/SendDesktop.h"
#include "platform/database/RecordDatabase.h"
#include "platform/ui/AppConfig.h"
#include "shell/RollUpMenu.h"
#include "shell/ui/AppState.h"

namespace karovi {

class DrawController;
class GroupSendController;
class MainWindow;
class PlanController;
class SearchController;
class ShellController;

// The program's composition root: the settings database, the main window and the parts that
// work on them, created here and connected to each other. Created once by main() (and by GUI
// tests on a temporary data directory).
class Application : public QObject {
    Q_OBJECT

public:
    // Without a chat desktop factory (broadcast/SendDesktop.h) the group send uses the session's
    // X11 display.
    explicit Application(const QString& dataDir, ChatDesktopFactory chatDesktop = {}, QObject* parent = nullptr);
    // The same in a folder set up at start (DataFolder.h), with what to tell the user about it.
    explicit Application(const DataFolder& folder, ChatDesktopFactory chatDesktop = {}, QObject* parent = nullptr);
    ~Application() override;

    // Writes the settings database from the carried image when missing and opens it, then
    // builds the main window and its parts and connects them. When the data folder or the
    // database cannot be used, says which file and why and returns false: the program ends,
    // with no window shown and the database file as it was.
    bool start();
    // Stops the search, cancels every background job and waits for it, then closes the
    // database; safe to call more than once.
    void shutdown();

    MainWindow& window() const { return *m_window; }
    RecordDatabase& database() { return m_database; }
    const AppConfig& config() const { return m_config; }
    // The draw history, settings mirror, start period and favourites the parts share.
    AppState& state() { return m_state; }
    // The draw list column, countdown, lottery choice, settings window and version check.
    ShellController& shell() const { return *m_shell; }
    // The plans of the play panels: applied formulas, settings load and refreshes.
    PlanController& plans() const { return *m_plans; }
    // The draw updates and the spoken draw.
    DrawController& draws() const { return *m_draws; }
    // The formula search started by the play panels' 搜索 buttons.
    SearchController& search() const { return *m_search; }
    // The group send: its options and targets, the send after each full refresh, 群发设置.
    GroupSendController& groupSend() const { return *m_groupSend; }

private:
    // Every connection between the parts; Wiring.cpp.
    void connectParts();
    // Opens the window of a tool (toolbar and the roll-up menu's 常用工具) as a window of
    // `owner` or of none; ToolWindows.cpp.
    void openToolWindow(ToolWindow tool, QWidget* owner);

    DataFolder m_folder;
    AppConfig m_config;
    ChatDesktopFactory m_chatDesktop;
    RecordDatabase m_database;
    AppState m_state;  // outlives the window, whose views show it
    std::unique_ptr<MainWindow> m_window;
    // The parts, owned by the window.
    ShellController* m_shell = nullptr;
    PlanController* m_plans = nullptr;
    DrawController* m_draws = nullptr;
    SearchController* m_search = nullptr;
    GroupSendController* m_groupSend = nullptr;
    bool m_shutDown = false;
};

}  // namespace karovi
