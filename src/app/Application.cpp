#include "app/Application.h"

#include <QApplication>
#include <QPointer>

#include "app/InitialDatabase.h"
#include "broadcast/ui/GroupSendController.h"
#include "common/Version.h"
#include "draws/ui/DrawController.h"
#include "plans/ui/PlanController.h"
#include "platform/x11/OpenChatDesktop.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/QtText.h"
#include "search/ui/SearchController.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/ShellController.h"

namespace karovi {

Application::Application(const QString& dataDir, ChatDesktopFactory chatDesktop, QObject* parent)
    : Application(DataFolder{dataDir, {}, {}}, std::move(chatDesktop), parent)
{
}

Application::Application(const DataFolder& folder, ChatDesktopFactory chatDesktop, QObject* parent)
    : QObject(parent), m_folder(folder), m_config(folder.path), m_chatDesktop(std::move(chatDesktop))
{
    if (!m_chatDesktop)
        m_chatDesktop = [] { return OpenChatDesktop(); };
}

Application::~Application() { shutdown(); }

bool Application::start()
{
    // The files come first: without them there is nothing to show.
    const auto refuse = [](const QString& title, const QString& why) {
        Dialogs::instance().notice(nullptr, title, why + QStringLiteral("\n\n程序将退出。"), Dialogs::Icon::Critical);
        return false;
    };
    if (!m_folder.error.isEmpty())
        return refuse(QStringLiteral("数据文件夹"), m_folder.error);
    if (const QString problem = OpenSettingsDatabase(m_database, m_config); !problem.isEmpty())
        return refuse(QStringLiteral("设置数据库"), problem);
    if (!m_folder.notice.isEmpty())
        Dialogs::instance().notice(nullptr, QStringLiteral("数据文件夹"), m_folder.notice, Dialogs::Icon::Information);

    m_window = std::make_unique<MainWindow>(m_config);
    m_window->setWindowTitle(QStringLiteral("Karovi时时彩计划软件%1 — 时时彩公式计划").arg(ToQString(kProgramVersion)));
    m_shell = new ShellController(*m_window, m_state, m_database, m_config);
    m_plans = new PlanController(*m_window, m_state, m_database, m_window.get());
    m_search = new SearchController(*m_window, m_state, m_database, m_window.get());
    m_draws = new DrawController(*m_window, m_state, m_shell->drawPanel(), m_config);
    m_groupSend = new GroupSendController(*m_window, m_state, m_shell->drawPanel(), m_database, m_chatDesktop, {},
                                          m_window.get());

    // A formula chosen from a search becomes its play's applied formula.
    m_search->setFormulaApplier([plans = QPointer<PlanController>(m_plans)](const Play& play, const std::string& formula) {
        if (plans)
            plans->applyFormula(play, formula);
    });
    // Every full plan refresh ends with the group send, when automatic sending is on.
    connect(m_plans, &PlanController::allPlansRefreshed, m_groupSend, &GroupSendController::onAllPlansRefreshed);
    connect(m_window.get(), &MainWindow::toolWindowRequested, this, &Application::openToolWindow);
    connect(m_window.get(), &MainWindow::exitConfirmed, this, [this] { m_database.Close(); });
    // Windows opened without an owner go with the main window, so the program ends with it.
    connect(m_window.get(), &MainWindow::closed, this, [this] {
        m_search->shutdown();  // the user has agreed to close: a running search stops unasked
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget != m_window.get() && widget->isVisible())
                widget->close();
    });

    // The version check and the first draw update, once the window shows.
    m_shell->start();
    m_draws->start();
    return true;
}

void Application::shutdown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    if (m_search)
        m_search->shutdown();
    if (m_groupSend)
        m_groupSend->shutdown();
    m_database.Close();
}

}  // namespace karovi
