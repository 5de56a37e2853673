#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QList>
#include <QTemporaryDir>
#include <memory>

#include "shell/ui/AppState.h"
#include "shell/ui/Application.h"
#include "shell/ui/MainWindow.h"
#include "support/ui/ScriptedDialogs.h"

namespace karovi::test {

// The whole program started on a fresh data directory, with scripted message boxes.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        program_ = std::make_unique<Application>(dir_.path());
        program_->start();
        ASSERT_TRUE(program_->database().isOpen());
    }

    Application& program() { return *program_; }
    MainWindow& window() { return program_->window(); }
    AppState& state() { return program_->state(); }
    RecordDatabase& db() { return program_->database(); }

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

    QTemporaryDir dir_;
    ScriptedDialogs dialogs_;
    std::unique_ptr<Application> program_;
};

}  // namespace karovi::test
