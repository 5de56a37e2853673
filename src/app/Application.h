#pragma once

#include <QObject>
#include <memory>

#include "platform/RecordDatabase.h"
#include "platform/ui/AppConfig.h"
#include "shell/ui/AppState.h"

namespace karovi {

class DrawController;
class MainWindow;
class PlanController;
class SearchController;
class ShellController;

// The program's composition root: the settings database, the main window and the parts that
// work on them. Created once by main() (and by GUI tests on a temporary data directory).
class Application : public QObject {
    Q_OBJECT

public:
    explicit Application(const QString& dataDir, QObject* parent = nullptr);
    ~Application() override;

    // Builds the main window and runs the creation steps: caption, the settings database
    // written from the carried image when missing, then opened.
    void start();
    // Stops timers and workers and closes the database; safe to call more than once.
    void shutdown();

    MainWindow& window() const { return *m_window; }
    RecordDatabase& database() { return m_database; }
    const AppConfig& config() const { return m_config; }
    // The draw history, settings mirror, start period and favourites the parts share.
    AppState& state() { return m_state; }
    // The draw list column, countdown, lottery choice and settings window (after start()).
    ShellController& shell() const { return *m_shell; }
    // The play panels, applied formulas, settings load and plan refreshes (after start()).
    PlanController& plans() const { return *m_plans; }
    // The draw updates, the spoken draw and the version check (after start()).
    DrawController& draws() const { return *m_draws; }
    // The formula search started by the play panels' 搜索 buttons (after start()).
    SearchController& search() const { return *m_search; }

    // Writes the carried initial database to path unless a file is already there.
    static bool writeInitialDatabase(const QString& path);

private:
    AppConfig m_config;
    RecordDatabase m_database;
    AppState m_state;  // outlives the window, whose views show it
    std::unique_ptr<MainWindow> m_window;
    ShellController* m_shell = nullptr;  // owned by the window
    PlanController* m_plans = nullptr;  // owned by the window
    DrawController* m_draws = nullptr;       // owned by the window
    SearchController* m_search = nullptr;  // owned by the window
    bool m_shutDown = false;
};

}  // namespace karovi
