#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

#include "app/Application.h"
#include "broadcast/ui/GroupSendController.h"
#include "broadcast/ui/GroupSendWindow.h"
#include "common/PlayTable.h"
#include "plans/ui/PlanController.h"
#include "support/InMemoryChatDesktop.h"
#include "support/ui/GroupSendDriver.h"
#include "support/ui/ProgramTest.h"

namespace karovi {
namespace {

using test::Window;
using ::testing::ElementsAre;

// The group send inside the whole program: its window opened from the toolbar and the roll-up
// menu, and the send that ends every full refresh of the plans.
class GroupSendInProgramTest : public test::ProgramTest, protected test::GroupSendDriver {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        drive(groupSend());
        m_chatDesktop.setWindows({Window(1, "群A")});
    }

    GroupSendController& groupSend() { return program().groupSend(); }

    // Toolbar 群发设置; waits for the window's first look at the desktop.
    GroupSendWindow* open()
    {
        QSignalSpy refreshed(&groupSend(), &GroupSendController::targetsRefreshed);
        window().onToolbarButton(16);
        EXPECT_TRUE(refreshed.wait(test::kSendWait));
        return groupSend().window();
    }
};

TEST_F(GroupSendInProgramTest, ToolbarAndRollUpOpenOneWindowThatClosesWithTheMainWindow)
{
    GroupSendWindow* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->parentWidget(), nullptr);

    // The roll-up menu's item opens the same window.
    window().onRollUpMenuItem(11, 4);
    EXPECT_EQ(groupSend().window(), w);
    EXPECT_EQ(openWindows<GroupSendWindow>(), QList<GroupSendWindow*>{w});

    QPointer<GroupSendWindow> alive = w;
    window().closeForGood();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

// Three ticked plays; automatic sending on for the chat 群A, with only the 三星 and 定位 plans.
class GroupSendHookTest : public GroupSendInProgramTest {
protected:
    void SetUp() override
    {
        GroupSendInProgramTest::SetUp();
        state().drawList().setRows({{"240101102", "12345"}, {"240101101", "12347"}, {"240101100", "00000"}});
        state().setStartPeriod("240101101");
        for (const char* name : {"个位定位", "后二胆码", "前三合尾"}) {
            const Play& play = *FindPlay(name);
            program().plans().applyFormula(play, "379");
            window().findChild<QCheckBox*>(QString::fromStdString(SendBoxName(play)))->setChecked(true);
        }
        open();
        box("选择框_自动群发")->setChecked(true);
        for (const char* name : {"选择框_二星计划", "选择框_提示号码", "选择框_后缀提示"})
            box(name)->setChecked(false);
        find<QPushButton>("按钮_保存设置")->click();
        m_dialogs.shown.clear();
    }
};

TEST_F(GroupSendHookTest, EveryFullRefreshSendsOnceWithTheTextsItWrote)
{
    QSignalSpy sends(&groupSend(), &GroupSendController::sendFinished);
    program().plans().refreshAllPlans();
    program().plans().refreshFavourites();  // no send
    program().plans().refreshAllPlans();
    while (sends.count() < 2)
        ASSERT_TRUE(sends.wait(test::kSendWait));
    QCoreApplication::processEvents();
    EXPECT_EQ(sends.count(), 2);
    const std::string threeStar = state().favourites().of(FavouritesGroup::ThreeStar);
    const std::string position = state().favourites().of(FavouritesGroup::Position);
    ASSERT_FALSE(threeStar.empty());
    ASSERT_FALSE(position.empty());
    const std::vector<std::string> once{"群A: " + threeStar, "群A: Enter", "群A: " + position, "群A: Enter"};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(m_chatDesktop.log(), twice);

    // A box edited by hand after the refresh is sent as edited.
    m_chatDesktop.clearLog();
    window().favouritesBoxes().of(FavouritesGroup::Position)->setPlainText(QStringLiteral("改过的\n定位"));
    groupSend().testSend();
    waitForSend();
    EXPECT_THAT(m_chatDesktop.log(), ElementsAre("群A: " + threeStar, "群A: Enter", "群A: 改过的\r\n定位", "群A: Enter"));
}

TEST_F(GroupSendHookTest, NoRefreshSendsWhenAutomaticSendingIsOff)
{
    GroupSendSettings off = groupSend().settings();
    off.autoGroupSend = 0;
    groupSend().setSettings(off);
    program().plans().refreshAllPlans();
    // Anything the refresh had queued would run before this test send.
    groupSend().testSend();
    waitForSend();
    EXPECT_EQ(m_chatDesktop.log().size(), 4u);
}

TEST_F(GroupSendHookTest, ATestSendQueuedDuringAnAutomaticSendRunsAfterIt)
{
    m_chatDesktop.holdNextPaste();
    program().plans().refreshAllPlans();
    m_chatDesktop.waitUntilHeld();  // the automatic send is at its first paste
    window().favouritesBoxes().of(FavouritesGroup::ThreeStar)->setPlainText(QStringLiteral("测试"));
    window().onToolbarButton(16);  // opening turns every kind on; its look at the desktop waits
    box("选择框_自动群发")->setChecked(true);
    QPushButton* test = find<QPushButton>("按钮_测试发送");
    test->click();
    EXPECT_FALSE(test->isEnabled());
    m_chatDesktop.resume();
    QSignalSpy finished(&groupSend(), &GroupSendController::testSendFinished);
    ASSERT_TRUE(finished.wait(test::kSendWait));
    EXPECT_TRUE(test->isEnabled());
    const std::vector<std::string> log = m_chatDesktop.log();
    ASSERT_EQ(log.size(), 14u);  // 三星 and 定位, then all five
    EXPECT_EQ(log[0], "群A: " + state().favourites().of(FavouritesGroup::ThreeStar));
    EXPECT_EQ(log[2], "群A: " + state().favourites().of(FavouritesGroup::Position));
    EXPECT_EQ(log[4], "群A: 测试");
}

}  // namespace
}  // namespace karovi
