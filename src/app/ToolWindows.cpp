#include "app/Application.h"

#include "broadcast/ui/GroupSendController.h"
#include "tools2/ui/DoublingCalculatorWindow.h"
#include "tools2/ui/ListConversionWindow.h"
#include "tools2/ui/TwoStarFilterWindow.h"
#include "tools3/ui/ThreeStarFilterWindow.h"

namespace karovi {

// The window each tool opens, asked for by the toolbar and by the roll-up menu's 常用工具.
void Application::openToolWindow(ToolWindow tool, QWidget* owner)
{
    switch (tool) {
    case ToolWindow::ThreeStarFilter:
        OpenThreeStarFilterWindow(owner);
        break;

    case ToolWindow::TwoStarFilter:
        OpenTwoStarFilterWindow(owner);
        break;

    case ToolWindow::ListConversion:
        OpenListConversionWindow(owner);
        break;

    case ToolWindow::DoublingCalculator:
        OpenDoublingCalculatorWindow(m_config.dataDir(), owner);
        break;

    case ToolWindow::GroupSendSettings:
        m_groupSend->showWindow();
        break;
    }
}

}  // namespace karovi
