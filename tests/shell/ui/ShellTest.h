#pragma once

#include "shell/ui/MainWindow.h"
#include "shell/ui/ShellController.h"
#include "support/ui/WindowTest.h"

namespace karovi::test {

// The shell's parts on the main window, in the places the program gives them.
class ShellTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        if (HasFatalFailure())
            return;
        beforeShell();
        using enum MainWindow::StatusPart;
        m_shell = new ShellController({&window(), window().drawColumn(), window().statusPart(Banner),
                                       window().statusPart(NewestPeriod), window().statusPart(NewestDigits),
                                       window().statusPart(NextPeriod), window().statusPart(TimeLeft)},
                                      state(), db(), config(), m_unsetSources);
    }
    // What a test sets up before the shell reads it (karovi.ini, m_unsetSources).
    virtual void beforeShell() {}

    ShellController& shell() { return *m_shell; }

    DrawListPanel::UnsetSources m_unsetSources;  // every lottery has a result page
    ShellController* m_shell = nullptr;          // owned by the window
};

}  // namespace karovi::test
