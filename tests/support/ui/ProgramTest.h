#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QList>
#include <QTemporaryDir>
#include <memory>

#include "app/Application.h"
#include "shell/ui/AppState.h"
#include "shell/ui/MainWindow.h"
#include "support/InMemoryChatDesktop.h"
#include "support/ui/RecordingLauncher.h"
#include "support/ui/ScriptedDialogs.h"

namespace karovi::test {

// The whole program started on a fresh data directory, with scripted message boxes, an
// in-memory chat desktop and a launcher that starts nothing.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_program = std::make_unique<Application>(
            m_dir.path(), [desktop = m_chatDesktop] { return std::make_unique<InMemoryChatDesktop>(desktop); });
        m_program->start();
        ASSERT_TRUE(m_program->database().isOpen());
    }

    Application& program() { return *m_program; }
    MainWindow& window() { return m_program->window(); }
    AppState& state() { return m_program->state(); }
    RecordDatabase& db() { return m_program->database(); }

    // The visible top-level windows of one kind, such as the tool windows the program opened.
    template <class Window>
    static QList<Window*> openWindows()
    {
        QList<Window*> windows;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible())
                windows << window;
        return windows;
    }

    QTemporaryDir m_dir;
    ScriptedDialogs m_dialogs;
    RecordingLauncher m_launcher;
    InMemoryChatDesktop m_chatDesktop;
    std::unique_ptr<Application> m_program;
};

}  // namespace karovi::test
