/*
 * UI tests for GroupSendController and the GroupSendWindow it opens over the test main window. The
 * controller reads favourites texts from the main window's boxes, app state and the record
 * database. It reaches chats through in-memory desktops made from the fixture's m_chatDesktop.
 * Opening the window starts a look at the desktop that ends with targetsRefreshed. Tests wait for
 * that signal before reading the 列表框 rows. Saving writes the advert words to record 1, but applies
 * the ticked kinds only when 自动群发 is ticked. A test send runs with the settings as last applied,
 * not as currently ticked. The tests read the texts of any dialogs raised from m_dialogs.shown.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>
#include <algorithm>
#include <array>

#include "broadcast/ui/GroupSendController.h"
#include "broadcast/ui/GroupSendWindow.h"
#include "common/PlayTable.h"
#include "platform/database/RecordDatabase.h"
#include "support/InMemoryChatDesktop.h"
#include "support/ui/GroupSendDriver.h"
#include "support/ui/WindowTest.h"

namespace karovi {
namespace {

using test::Child;
using test::Window;
using test::WindowId;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The upper bound for every signal wait below.
constexpr int kWait = test::kSendWait;

class GroupSendWindowTest : public test::WindowTest, protected test::GroupSendDriver {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The last argument makes the main window the controller's parent. The factory's copy of
        // m_chatDesktop is taken here, before setWindows below, yet the tests see those windows
        // and later changes. The tests therefore rely on these desktops following the fixture
        // desktop's state.
        m_groupSend = new GroupSendController(
            window().favouritesBoxes(), state(), db(),
            [desktop = m_chatDesktop] { return std::make_unique<test::InMemoryChatDesktop>(desktop); }, {}, &window());
        drive(*m_groupSend);
        // Windows 1, 2 and 4 become rows of the three session types according to their child
        // windows (see OpeningShowsTheAdvertWordsAndTheChatsAndTurnsTheKindsOn). Window 3, with
        // only a TXEdit child, is never listed.
        m_chatDesktop.setWindows({
            Window(1, "群A", {Child("Shell Embedding")}),
            Window(2, "好友B"),
            Window(3, "主面板", {Child("TXEdit")}),
            Window(4, "临时C", {Child("Shell Embedding", {Child("Internet Explorer_Server", {}, "对方资料")})}),
        });
        // Opening the window shows this stored field in 编辑框1. The stored() helper reads it back
        // after a save.
        db().withRecord(1, [](RecordCursor& c) { c.WriteField("广告信息", "欢迎加群"); });
    }

    GroupSendController& groupSend() { return *m_groupSend; }

    // Opens the window (toolbar 群发设置) and waits for its first look at the desktop.
    GroupSendWindow* open()
    {
        // The spy is attached before showWindow, so a refresh that finishes quickly is still
        // caught.
        QSignalSpy refreshed(&groupSend(), &GroupSendController::targetsRefreshed);
        groupSend().showWindow();
        EXPECT_TRUE(refreshed.wait(kWait));
        return groupSend().window();
    }

    QTreeWidget* list() { return find<QTreeWidget>("列表框"); }
    // Each row is flattened to "name|type" from its first two columns, so tests can compare the
    // whole list at once.
    QStringList rows()
    {
        QStringList out;
        for (int r = 0; r < list()->topLevelItemCount(); ++r)
            out << list()->topLevelItem(r)->text(0) + "|" + list()->topLevelItem(r)->text(1);
        return out;
    }

    std::string stored()
    {
        return db().withRecord(1, [](RecordCursor& c) { return c.ReadText("广告信息"); });
    }

    test::InMemoryChatDesktop m_chatDesktop;
    // The fixture never deletes it, because its Qt parent does.
    GroupSendController* m_groupSend = nullptr;  // owned by the window
};

TEST_F(GroupSendWindowTest, OpensOnceWithoutOwnerWithItsControls)
{
    GroupSendWindow* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("群发设置=Karovi"));
    // A top-level window with no parent widget, at a fixed size and position.
    EXPECT_EQ(w->parentWidget(), nullptr);
    EXPECT_EQ(w->size(), QSize(366, 564));
    EXPECT_EQ(w->pos(), QPoint(50, 50));

    // The first control of a group starts below the group's title, as low as the font needs.
    constexpr bool kBelowTitle = true;
    const struct {
        const char* name;
        const char* text;
        QRect place;
        const char* parent;
        bool belowTitle = false;
    } controls[] = {
        {"分组框1", "群发名单", {2, 2, 358, 285}, "群发设置"},
        {"列表框", "", {3, 16, 347, 250}, "分组框1", kBelowTitle},
        {"透明标签1", "双击取消不要发送的窗口！", {64, 264, 278, 22}, "分组框1"},
        {"分组框2", "广告词句", {2, 287, 358, 161}, "群发设置"},
        {"编辑框1", "", {3, 12, 350, 144}, "分组框2", kBelowTitle},
        {"选择框_三星计划", "三星", {12, 452, 44, 24}, "群发设置"},
        {"选择框_二星计划", "二星", {58, 452, 44, 24}, "群发设置"},
        {"选择框_定位计划", "定位", {104, 452, 44, 24}, "群发设置"},
        {"选择框_提示号码", "开奖号码", {152, 452, 72, 24}, "群发设置"},
        {"选择框_后缀提示", "广告词", {223, 452, 56, 24}, "群发设置"},
        {"选择框_自动群发", "自动群发", {290, 452, 74, 24}, "群发设置"},
        {"按钮_刷新", "刷新", {19, 477, 64, 30}, "群发设置"},
        {"按钮_测试发送", "测试群发", {121, 477, 64, 30}, "群发设置"},
        {"按钮_保存设置", "保存设置", {223, 479, 64, 30}, "群发设置"},
        {"透明标签4", "如出现群发过多，请在方案计划搜藏夹打钩选择去掉即可！", {12, 515, 344, 21}, "群发设置"},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        QWidget* control = find<QWidget>(c.name);
        ASSERT_NE(control, nullptr);
        if (c.belowTitle) {
            // Its other edges where they were designed; its top under the title's line of text.
            const QRect place = control->geometry();
            EXPECT_EQ((std::array{place.left(), place.right(), place.bottom()}),
                      (std::array{c.place.left(), c.place.right(), c.place.bottom()}));
            // For example, if the font line is 17 pixels high and the designed top is 16, the top
            // must be at least 17.
            EXPECT_GE(place.top(), std::max(c.place.top(), control->parentWidget()->fontMetrics().height()));
        } else {
            EXPECT_EQ(control->geometry(), c.place);
        }
        EXPECT_EQ(control->parentWidget()->objectName(), QString::fromUtf8(c.parent));
        QString text;
        // The visible text comes from the widget kind. The list and the editor match none of these
        // kinds and keep "", which matches their empty expected text.
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            text = button->text();
        else if (auto* label = qobject_cast<QLabel*>(control))
            text = label->text();
        else if (auto* group = qobject_cast<QGroupBox*>(control))
            text = group->title();
        EXPECT_EQ(text, QString::fromUtf8(c.text));
    }
    // Every kind box starts ticked; automatic sending starts unticked.
    for (const char* name : {"选择框_三星计划", "选择框_二星计划", "选择框_定位计划", "选择框_提示号码", "选择框_后缀提示"})
        EXPECT_TRUE(box(name)->isChecked()) << name;
    EXPECT_FALSE(box("选择框_自动群发")->isChecked());
    EXPECT_EQ(list()->headerItem()->text(0), QStringLiteral("会话"));
    EXPECT_EQ(list()->headerItem()->text(1), QStringLiteral("类型"));
    // 会话 takes the width 类型 leaves: the header spans the list.
    EXPECT_GE(list()->columnWidth(0), 180);
    // Column 1 has a fixed width of 80. Column 0 takes the rest of the viewport, so together they
    // fill it exactly.
    EXPECT_EQ(list()->columnWidth(1), 80);
    EXPECT_EQ(list()->columnWidth(0) + list()->columnWidth(1), list()->viewport()->width());

    // Opening it again brings the same window to the front.
    groupSend().showWindow();
    // The controller keeps one window and shows that one again.
    EXPECT_EQ(groupSend().window(), w);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(GroupSendWindowTest, OpeningShowsTheAdvertWordsAndTheChatsAndTurnsTheKindsOn)
{
    open();
    EXPECT_EQ(find<QPlainTextEdit>("编辑框1")->toPlainText(), QStringLiteral("欢迎加群"));
    // Only the three chats appear, in window order; 主面板 is left out.
    EXPECT_EQ(rows(), (QStringList{"群A|群会话", "好友B|好友会话", "临时C|临时会话"}));
    for (int r = 0; r < 3; ++r)
        EXPECT_FALSE(list()->topLevelItem(r)->icon(0).isNull());
    const GroupSendSettings& s = groupSend().settings();
    // Opening sets every kind to 1, takes the words from record 1 and keeps automatic sending at
    // 0.
    EXPECT_EQ(s, (GroupSendSettings{1, 1, 1, 1, 1, "欢迎加群", 0}));

    // 刷新 after a chat closes and another opens: the list follows, nothing twice.
    m_chatDesktop.closeWindow(WindowId(2));
    m_chatDesktop.addWindow(Window(5, "群D", {Child("Shell Embedding")}));
    QSignalSpy refreshed(&groupSend(), &GroupSendController::targetsRefreshed);
    // Two refreshes in a row still produce a single set of rows: the closed chat is gone and the
    // new chat is added once, at the end.
    find<QPushButton>("按钮_刷新")->click();
    find<QPushButton>("按钮_刷新")->click();
    ASSERT_TRUE(refreshed.wait(kWait));
    EXPECT_EQ(rows(), (QStringList{"群A|群会话", "临时C|临时会话", "群D|群会话"}));
    // A successful refresh raises no dialog.
    EXPECT_THAT(m_dialogs.shown, IsEmpty());
}

TEST_F(GroupSendWindowTest, SaveWithAutomaticSendingTickedAppliesTheBoxesAndStoresTheWords)
{
    open();
    find<QPlainTextEdit>("编辑框1")->setPlainText(QStringLiteral("新广告\n第二行"));
    box("选择框_三星计划")->setChecked(false);
    box("选择框_自动群发")->setChecked(true);
    QPointer<GroupSendWindow> w = groupSend().window();
    find<QPushButton>("按钮_保存设置")->click();

    EXPECT_EQ(m_dialogs.shown, QStringList{QStringLiteral("群发设置|设置成功,当前状态:群发计划!")});
    // The editor's "\n" is stored as "\r\n", and the applied settings carry the same text.
    EXPECT_EQ(stored(), "新广告\r\n第二行");
    EXPECT_EQ(groupSend().settings(), (GroupSendSettings{0, 1, 1, 1, 1, "新广告\r\n第二行", 1}));
    // A successful save hides the window.
    EXPECT_FALSE(w->isVisible());

    // Reopening, even before the closed window is gone, makes a new one that shows the stored
    // words and the automatic sending, and turns every kind on again.
    QSignalSpy refreshed(&groupSend(), &GroupSendController::targetsRefreshed);
    // The hidden window still exists, because its deletion is deferred, yet reopening builds a new
    // window rather than reusing it.
    groupSend().showWindow();
    ASSERT_FALSE(w.isNull());
    EXPECT_NE(groupSend().window(), w.data());
    ASSERT_TRUE(refreshed.wait(kWait));
    // Running the deferred deletions destroys the old window, which the QPointer then shows as
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    ASSERT_NE(groupSend().window(), nullptr);
    EXPECT_EQ(find<QPlainTextEdit>("编辑框1")->toPlainText(), QStringLiteral("新广告\n第二行"));
    EXPECT_TRUE(box("选择框_自动群发")->isChecked());
    // Reopening ticks three-star again and sets its flag back to 1. The save's unticking lasted
    // only until the next opening.
    EXPECT_TRUE(box("选择框_三星计划")->isChecked());
    EXPECT_EQ(groupSend().settings().sendThreeStarPlans, 1);
}

TEST_F(GroupSendWindowTest, SaveWithAutomaticSendingUntickedLeavesTheKindsAsOpened)
{
    // Apart from automatic sending, these are the default-constructed settings.
    GroupSendSettings automatic;
    automatic.autoGroupSend = 1;
    groupSend().setSettings(automatic);
    open();
    box("选择框_自动群发")->setChecked(false);
    box("选择框_三星计划")->setChecked(false);
    find<QPlainTextEdit>("编辑框1")->setPlainText(QStringLiteral("不发的广告"));
    find<QPushButton>("按钮_保存设置")->click();

    EXPECT_EQ(m_dialogs.shown, QStringList{QStringLiteral("群发设置|设置成功,当前状态:取消群发!")});
    EXPECT_EQ(stored(), "不发的广告");
    // With automatic sending unticked, the words go to the database, but the applied settings keep
    // the kinds and words from opening. Only the automatic flag drops to 0.
    EXPECT_EQ(groupSend().settings(), (GroupSendSettings{1, 1, 1, 1, 1, "欢迎加群", 0}));
}

TEST_F(GroupSendWindowTest, ASaveThatCannotStoreSaysSoAndChangesNothing)
{
    open();
    box("选择框_自动群发")->setChecked(true);
    // With the database closed the save fails. The failure dialog appears, the automatic flag
    // stays 0 and the window stays open.
    db().Close();
    find<QPushButton>("按钮_保存设置")->click();
    EXPECT_EQ(m_dialogs.shown, QStringList{QStringLiteral("群发设置|保存失败！广告词没有写入设置数据库。")});
    EXPECT_EQ(groupSend().settings().autoGroupSend, 0);
    EXPECT_NE(groupSend().window(), nullptr);
}

TEST_F(GroupSendWindowTest, TestSendNeedsAutomaticSendingTickedAndPostsWithTheOpeningOptions)
{
    open();
    // The first row is the newest draw, and it is the one the notice uses.
    state().drawList().setRows({{"180412023", "38051"}, {"180412022", "12345"}});
    // The trailing "\n" of this favourites text is posted as "\r\n" (see the log check below).
    window().favouritesBoxes().of(FavouritesGroup::ThreeStar)->setPlainText(QStringLiteral("三星甲\n"));
    window().favouritesBoxes().of(FavouritesGroup::TwoStar)->setPlainText(QStringLiteral("二星乙"));
    window().favouritesBoxes().of(FavouritesGroup::Position)->setPlainText(QStringLiteral("定位丙"));
    QPushButton* test = find<QPushButton>("按钮_测试发送");

    test->click();
    EXPECT_EQ(m_dialogs.shown, QStringList{QStringLiteral("信息：|测试群发请把自动群发勾选！")});
    // Without 自动群发 ticked, the click only raises a dialog and nothing is posted.
    EXPECT_THAT(m_chatDesktop.log(), IsEmpty());

    // Ticked but not saved; unticking a kind without saving changes nothing either.
    box("选择框_自动群发")->setChecked(true);
    // Unsaved box changes do not reach the send: two-star is still posted below.
    box("选择框_二星计划")->setChecked(false);
    QSignalSpy finished(&groupSend(), &GroupSendController::testSendFinished);
    test->click();
    // The button stays disabled from the click until testSendFinished.
    EXPECT_FALSE(test->isEnabled());
    ASSERT_TRUE(finished.wait(kWait));
    EXPECT_TRUE(test->isEnabled());
    const std::vector<std::string> log = m_chatDesktop.log();
    ASSERT_EQ(log.size(), 30u);  // five posts to three chats, each with Enter
    EXPECT_THAT(std::vector<std::string>(log.begin(), log.begin() + 8),
                ElementsAre("群A: 三星甲\r\n", "群A: Enter", "好友B: 三星甲\r\n", "好友B: Enter", "临时C: 三星甲\r\n",
                            "临时C: Enter", "群A: 二星乙", "群A: Enter"));
    // Each step takes 6 entries (3 chats, each a paste and an Enter), so the fourth step, the draw
    // notice, starts at index 18 and the suffix starts at index 24.
    EXPECT_EQ(log[18], "群A: \r\n重庆时时彩180412023期 开奖号码为：【38051】");
    EXPECT_EQ(log[24], "群A: 欢迎加群");
}

TEST_F(GroupSendWindowTest, TheDrawNoticeNamesTheChosenLotteryAndTheNewestDraw)
{
    GroupSendSettings notice;
    notice.sendDrawNotice = 1;
    groupSend().setSettings(notice);
    // makeSendJob is called without opening the window. Its texts are indexed by SendStep.
    const auto noticeText = [this] {
        return groupSend().makeSendJob().texts[static_cast<std::size_t>(SendStep::DrawNotice)];
    };
    ASSERT_TRUE(state().drawList().isEmpty());
    // With no draws, the notice carries the default lottery name and an empty period and digits.
    EXPECT_EQ(noticeText(), "\r\n重庆时时彩期 开奖号码为：【】");

    state().setLotteryChoice(6);  // 天津时时彩
    state().drawList().setRows({{"180412023", "38051"}, {"180412022", "12345"}});
    EXPECT_EQ(noticeText(), "\r\n天津时时彩180412023期 开奖号码为：【38051】");
}

TEST_F(GroupSendWindowTest, DoubleClickRemovesTheTargetOfTheSelectedRow)
{
    open();
    QTreeWidget* targets = list();
    // With nothing selected, a double-click removes no target.
    targets->clearSelection();
    groupSend().window()->onTargetListDoubleClicked();
    EXPECT_EQ(groupSend().targets().size(), 3u);

    targets->setCurrentItem(targets->topLevelItem(0));
    groupSend().window()->onTargetListDoubleClicked();
    // Removing the first row shifts the others up, and 群A is never posted to afterwards.
    EXPECT_EQ(rows(), (QStringList{"好友B|好友会话", "临时C|临时会话"}));
    ASSERT_EQ(groupSend().targets().size(), 2u);
    EXPECT_EQ(groupSend().targets()[0].id, WindowId(2));

    box("选择框_自动群发")->setChecked(true);
    find<QPushButton>("按钮_测试发送")->click();
    waitForSend();
    for (const std::string& entry : m_chatDesktop.log())
        EXPECT_FALSE(entry.starts_with("群A")) << entry;
}

// A send that finds a target's window closed drops it from the list: a closed window never
// comes back, whatever window later gets its id.
TEST_F(GroupSendWindowTest, ATargetWhoseWindowClosedLeavesTheListAtTheSend)
{
    open();
    // Window 2 is closed before the send, so the send finds it gone and drops that target from the
    // list.
    m_chatDesktop.closeWindow(WindowId(2));
    box("选择框_自动群发")->setChecked(true);
    find<QPushButton>("按钮_测试发送")->click();
    waitForSend();
    EXPECT_EQ(rows(), (QStringList{"群A|群会话", "临时C|临时会话"}));
    ASSERT_EQ(groupSend().targets().size(), 2u);
    // Window 4 now follows window 1, since window 2 was removed from between them.
    EXPECT_EQ(groupSend().targets()[1].id, WindowId(4));
    for (const std::string& entry : m_chatDesktop.log()) {
        if (entry.starts_with("#2")) {
            EXPECT_TRUE(entry.ends_with("(window gone)")) << entry;
        }
    }

    m_chatDesktop.clearLog();
    // A second send makes no attempt on id 2 at all, not even one reported as window gone.
    find<QPushButton>("按钮_测试发送")->click();
    waitForSend();
    EXPECT_FALSE(m_chatDesktop.log().empty());
    for (const std::string& entry : m_chatDesktop.log())
        EXPECT_FALSE(entry.starts_with("#2")) << entry;
}

TEST_F(GroupSendWindowTest, RefreshOnAnUnavailableDesktopSaysWhy)
{
    open();
    // The change reaches the controller's desktop in the same way the windows set in SetUp do.
    m_chatDesktop.setUnavailable("群发需要 X11 桌面。");
    QSignalSpy refreshed(&groupSend(), &GroupSendController::targetsRefreshed);
    find<QPushButton>("按钮_刷新")->click();
    ASSERT_TRUE(refreshed.wait(kWait));
    EXPECT_EQ(m_dialogs.shown, QStringList{QStringLiteral("群发设置|群发需要 X11 桌面。")});
    // The unavailable reason is shown in a dialog, and the existing rows are kept.
    EXPECT_EQ(rows().size(), 3);  // nothing is pruned on its account
}

}  // namespace
}  // namespace karovi
