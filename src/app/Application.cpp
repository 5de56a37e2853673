#include "app/Application.h"

#include <future>
#include <utility>

#include "app/InitialDatabase.h"
#include "broadcast/ui/GroupSendController.h"
#include "common/Version.h"
#include "draws/DrawSources.h"
#include "draws/ui/DrawController.h"
#include "plans/ui/PlanController.h"
#include "platform/x11/OpenChatDesktop.h"
#include "platform/ui/BackgroundTask.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/QtText.h"
#include "search/ui/SearchController.h"
#include "shell/ui/DrawListPanel.h"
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
    // Opening the database derives its key, which takes about as long as building the main
    // window: the window is built meanwhile, and shown only once the database is open.
    std::future<QString> opening =
        std::async(std::launch::async, [this] { return OpenSettingsDatabase(m_database, m_config); });
    auto built = std::make_unique<MainWindow>(m_config);
    if (const QString problem = opening.get(); !problem.isEmpty())
        return refuse(QStringLiteral("设置数据库"), problem);
    if (!m_folder.notice.isEmpty())
        Dialogs::instance().notice(nullptr, QStringLiteral("数据文件夹"), m_folder.notice, Dialogs::Icon::Information);

    m_window = std::move(built);
    m_window->setWindowTitle(QStringLiteral("Karovi时时彩计划软件%1 — 时时彩公式计划").arg(ToQString(kProgramVersion)));
    // The lotteries whose result pages karovi.ini leaves without an address.
    const SourceAddresses addresses = DrawController::addressesFrom(m_config);
    DrawListPanel::UnsetSources unsetSources;
    for (int lottery = 0; lottery < kLotteryCount; ++lottery)
        if (!LotteryHasAddress(lottery, addresses))
            unsetSources[static_cast<std::size_t>(lottery)] = FirstSourceKey(lottery);

    // Each part gets the places of the window it works in.
    MainWindow* window = m_window.get();
    using enum MainWindow::StatusPart;
    m_shell = new ShellController({window, window->drawColumn(), window->statusPart(Banner),
                                   window->statusPart(NewestPeriod), window->statusPart(NewestDigits),
                                   window->statusPart(NextPeriod), window->statusPart(TimeLeft)},
                                  m_state, m_database, m_config, std::move(unsetSources));
    m_plans = new PlanController(window->playPanels(), window->favouritesBoxes(), m_state, m_database, window);
    m_search = new SearchController(window->playPanels(), window, m_state, m_database, window);
    m_draws = new DrawController(m_state, m_shell->drawPanel(), addresses, window);
    m_groupSend = new GroupSendController(window->favouritesBoxes(), m_state, m_database, m_chatDesktop, {}, window);

    connectParts();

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
    // Every job is cancelled and waited for before the database some of them read is closed.
    BackgroundTask::stopAll();
    m_database.Close();
}

}  // namespace karovi
