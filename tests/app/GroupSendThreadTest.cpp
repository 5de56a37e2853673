#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "app/Application.h"
#include "broadcast/SendDesktop.h"
#include "broadcast/ui/GroupSendController.h"
#include "broadcast/ui/GroupSendWindow.h"
#include "shell/ui/MainWindow.h"
#include "support/InMemoryChatDesktop.h"
#include "support/ui/ScriptedDialogs.h"

namespace karovi {
namespace {

using test::InMemoryChatDesktop;
using test::Window;

constexpr int kWait = 5000;  // ms

// The threads a desktop was made and used on.
struct DesktopThreads {
    std::mutex mutex;
    int made = 0;
    std::set<std::thread::id> used;

    void note(bool making = false)
    {
        std::lock_guard lock(mutex);
        made += making ? 1 : 0;
        used.insert(std::this_thread::get_id());
    }
};

// The in-memory desktop, noting the thread of every call.
class ThreadNotingDesktop final : public ChatDesktop {
public:
    ThreadNotingDesktop(InMemoryChatDesktop desktop, std::shared_ptr<DesktopThreads> threads)
        : m_desktop(std::move(desktop)), m_threads(std::move(threads))
    {
        m_threads->note(true);
    }

    std::string unavailableReason() const override
    {
        m_threads->note();
        return m_desktop.unavailableReason();
    }
    std::vector<DesktopWindow> topLevelWindows() override
    {
        m_threads->note();
        return m_desktop.topLevelWindows();
    }
    bool isOpen(const DesktopWindowId& window) override
    {
        m_threads->note();
        return m_desktop.isOpen(window);
    }
    PasteOutcome pasteText(const DesktopWindowId& window, const std::string& text) override
    {
        m_threads->note();
        return m_desktop.pasteText(window, text);
    }
    bool pressEnter(const DesktopWindowId& window) override
    {
        m_threads->note();
        return m_desktop.pressEnter(window);
    }

private:
    InMemoryChatDesktop m_desktop;
    std::shared_ptr<DesktopThreads> m_threads;
};

// The program with a chat desktop factory of the test's own.
class GroupSendThreadTest : public ::testing::Test {
protected:
    void start(ChatDesktopFactory factory)
    {
        ASSERT_TRUE(m_dir.isValid());
        m_program = std::make_unique<Application>(m_dir.path(), std::move(factory));
        ASSERT_TRUE(m_program->start());
    }

    GroupSendController& groupSend() { return m_program->groupSend(); }

    // 群发设置 from the toolbar, then its 刷新, each waiting for its look at the desktop.
    void openAndRefresh()
    {
        QSignalSpy refreshed(&groupSend(), &GroupSendController::targetsRefreshed);
        m_program->window().onToolbarButton(16);
        ASSERT_TRUE(refreshed.wait(kWait));
        ASSERT_TRUE(groupSend().window());
        groupSend().window()->findChild<QPushButton*>(QStringLiteral("按钮_刷新"))->click();
        ASSERT_TRUE(refreshed.wait(kWait));
    }

    void testSendAndWait()
    {
        QSignalSpy finished(&groupSend(), &GroupSendController::testSendFinished);
        groupSend().testSend();
        ASSERT_TRUE(finished.wait(kWait));
    }

    QTemporaryDir m_dir;
    test::ScriptedDialogs m_dialogs;
    std::unique_ptr<Application> m_program;
};

// The desktop is made once, on a thread of the group send's own, and every look at it and every
// send runs on that thread.
TEST_F(GroupSendThreadTest, OneThreadMakesTheDesktopAndServesEveryLookAndSend)
{
    InMemoryChatDesktop desktop;
    desktop.setWindows({Window(1, "群A")});
    auto threads = std::make_shared<DesktopThreads>();
    start([desktop, threads] { return std::make_unique<ThreadNotingDesktop>(desktop, threads); });

    openAndRefresh();
    testSendAndWait();
    groupSend().refreshTargets();
    testSendAndWait();
    EXPECT_FALSE(desktop.log().empty());
    m_program.reset();

    EXPECT_EQ(threads->made, 1);
    ASSERT_EQ(threads->used.size(), 1u);
    EXPECT_NE(*threads->used.begin(), std::this_thread::get_id());
}

// A factory that makes no desktop: the group send says the desktop is unavailable, as it does
// without X11, and sends nothing.
TEST_F(GroupSendThreadTest, AFactoryThatMakesNoDesktopIsReportedAsUnavailable)
{
    int made = 0;
    start([&made]() -> std::unique_ptr<ChatDesktop> {
        ++made;
        return nullptr;
    });
    openAndRefresh();
    EXPECT_EQ(m_dialogs.shown, QStringList{QStringLiteral("群发设置|") + QString::fromUtf8(kNoChatDesktopReason)});

    QSignalSpy sent(&groupSend(), &GroupSendController::sendFinished);
    testSendAndWait();
    ASSERT_EQ(sent.count(), 1);
    EXPECT_EQ(sent.front().front().toInt(), 0);
    EXPECT_TRUE(groupSend().targets().empty());
    m_program.reset();
    EXPECT_EQ(made, 1);
}

}  // namespace
}  // namespace karovi
