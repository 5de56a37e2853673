#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "app/InitialDatabase.h"
#include "platform/database/RecordDatabase.h"
#include "platform/ui/AppConfig.h"
#include "shell/ui/AppState.h"
#include "shell/ui/MainWindow.h"
#include "support/ui/RecordingLauncher.h"
#include "support/ui/ScriptedDialogs.h"

namespace karovi::test {

// The main window and the state its parts share, on a fresh data directory with the carried
// settings database, scripted message boxes and a launcher that starts nothing, but none of the
// parts: a feature's window tests put their own part on it as the program does, and nothing
// else (test the connections between the parts in tests/app).
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_config = std::make_unique<AppConfig>(m_dir.path());
        ASSERT_EQ(OpenSettingsDatabase(m_db, *m_config), QString());
        m_window = std::make_unique<MainWindow>(*m_config);
    }

    MainWindow& window() { return *m_window; }
    AppState& state() { return m_state; }
    RecordDatabase& db() { return m_db; }
    const AppConfig& config() const { return *m_config; }

    QTemporaryDir m_dir;
    ScriptedDialogs m_dialogs;
    RecordingLauncher m_launcher;
    std::unique_ptr<AppConfig> m_config;
    RecordDatabase m_db;
    AppState m_state;  // outlives the window, whose views show it
    std::unique_ptr<MainWindow> m_window;
};

}  // namespace karovi::test
