#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "platform/ChatDesktop.h"
#include "platform/RecordDatabase.h"
#include "shell/ui/AppConfig.h"
#include "shell/ui/AppState.h"

namespace karovi {

class DrawParts;
class GroupSendController;
class MainWindow;
class PlanController;
class SearchController;
class ShellParts;

// The program's composition root: the settings database, the main window and the parts that
// work on them. Created once by main() (and by GUI tests on a temporary data directory).
class Application : public QObject {
    Q_OBJECT

public:
    // Makes the desktop the group send posts to (on the group-send worker).
    using ChatDesktopFactory = std::function<std::unique_ptr<ChatDesktop>()>;

    // Without a chat desktop factory the group send uses the session's X11 display.
    explicit Application(const QString& dataDir, ChatDesktopFactory chatDesktop = {}, QObject* parent = nullptr);
    ~Application() override;

    // Builds the main window and runs the creation steps: caption, the settings database
    // written from the carried image when missing, then opened.
    void start();
    // Stops timers and workers and closes the database; safe to call more than once.
    void shutdown();

    MainWindow& window() const { return *window_; }
    RecordDatabase& database() { return database_; }
    const AppConfig& config() const { return config_; }
    // The draw history, settings mirror, start period and favourites the parts share.
    AppState& state() { return state_; }
    // The draw list column, countdown, lottery choice and settings window (after start()).
    ShellParts& shell() const { return *shell_; }
    // The play panels, applied formulas, settings load and plan refreshes (after start()).
    PlanController& plans() const { return *plans_; }
    // The draw updates, the spoken draw and the version check (after start()).
    DrawParts& draws() const { return *draws_; }
    // The formula search started by the play panels' 搜索 buttons (after start()).
    SearchController& search() const { return *search_; }
    // The group send, its options and targets and the 群发设置 window (after start()).
    GroupSendController& groupSend() const { return *groupSend_; }

    // Writes the carried initial database to path unless a file is already there.
    static bool writeInitialDatabase(const QString& path);

private:
    AppConfig config_;
    ChatDesktopFactory chatDesktop_;
    RecordDatabase database_;
    AppState state_;  // outlives the window, whose views show it
    std::unique_ptr<MainWindow> window_;
    ShellParts* shell_ = nullptr;  // owned by the window
    PlanController* plans_ = nullptr;  // owned by the window
    DrawParts* draws_ = nullptr;       // owned by the window
    SearchController* search_ = nullptr;  // owned by the window
    GroupSendController* groupSend_ = nullptr;  // owned by the window
    bool shutDown_ = false;
};

}  // namespace karovi
