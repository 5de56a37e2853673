#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "shell/ui/AppState.h"
#include "shell/ui/Application.h"
#include "shell/ui/MainWindow.h"
#include "support/InMemoryChatDesktop.h"
#include "support/ui/ScriptedDialogs.h"

namespace karovi::test {

// The whole program started on a fresh data directory, with scripted message boxes and an
// in-memory chat desktop.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        program_ = std::make_unique<Application>(
            dir_.path(), [desktop = chatDesktop_] { return std::make_unique<InMemoryChatDesktop>(desktop); });
        program_->start();
        ASSERT_TRUE(program_->database().isOpen());
    }

    Application& program() { return *program_; }
    MainWindow& window() { return program_->window(); }
    AppState& state() { return program_->state(); }
    RecordDatabase& db() { return program_->database(); }

    QTemporaryDir dir_;
    ScriptedDialogs dialogs_;
    InMemoryChatDesktop chatDesktop_;
    std::unique_ptr<Application> program_;
};

}  // namespace karovi::test
