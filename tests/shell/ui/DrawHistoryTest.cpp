/*
 * Drives the shell's draw-list interface through the ShellTest fixture: the table of periods and
 * digits, the 添加号码 window, deletion by double click, the lottery combo and chooser window, the
 * voice box, the countdown, and the status bar. Each test starts from a shown main window holding
 * three draws, newest period first. Dialogs go through m_dialogs, which records each shown dialog
 * as title|text and answers questions with values queued by answer(), so a test queues its answer
 * before the action that asks. Reloads are observed through the panel's listEmptiedForReload
 * signal.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "ShellTest.h"
#include "shell/ui/AddDrawWindow.h"
#include "shell/ui/AppState.h"
#include "shell/ui/CountdownTimer.h"
#include "shell/ui/DrawListPanel.h"
#include "shell/ui/LotteryWindow.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/ShellController.h"

namespace karovi {
namespace {

using enum MainWindow::StatusPart;

// Flattens the list to one "period digits" string per row, top to bottom, so a whole list and its
// order can be compared in one assertion.
QStringList Periods(const DrawListModel& list)
{
    QStringList out;
    for (int row = 0; row < list.count(); ++row)
        out << list.cell(row, DrawListModel::PeriodColumn) + " " + list.cell(row, DrawListModel::DigitsColumn);
    return out;
}

class DrawHistoryTest : public test::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The window is shown so the table has real geometry for visualRect and for simulated
        // clicks.
        window().show();
        // The rows are newest first: 180412120, then 180412119 and 180412118.
        list().setRows({{"180412120", "11111"}, {"180412119", "22222"}, {"180412118", "33333"}});
    }

    DrawListModel& list() { return state().drawList(); }
    DrawListPanel& panel() { return shell().drawPanel(); }
    // Looks up a child by its object name. Callers that use the result without an ASSERT rely on
    // that name existing.
    template <class T>
    T* find(QObject* parent, const char* name) { return parent->findChild<T*>(QString::fromUtf8(name)); }

    // Types the two texts into a fresh 添加号码 window and clicks 添加号码.
    void add(const char* period, const char* digits)
    {
        // A fresh window is made for each call from the shared state, so its proposal reflects the
        // list at that moment.
        AddDrawWindow window(state());
        // The window is the connection's context, so the counting lambda is dropped when the
        // window is destroyed at the end of the call.
        QObject::connect(&window, &AddDrawWindow::drawAdded, &window, [this] { ++m_added; });
        find<QLineEdit>(&window, "编辑框1")->setText(QString::fromUtf8(period));
        find<QLineEdit>(&window, "编辑框2")->setText(QString::fromUtf8(digits));
        find<QPushButton>(&window, "按钮1")->click();
    }

    int m_added = 0;  // drawAdded of the windows add() used
};

TEST_F(DrawHistoryTest, ListShowsPeriodAndDigitsColumns)
{
    auto* view = find<QTableView>(&window(), "超级列表框");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->model(), &list());
    EXPECT_EQ(list().headerData(0, Qt::Horizontal).toString(), QStringLiteral("期号"));
    EXPECT_EQ(list().headerData(1, Qt::Horizontal).toString(), QStringLiteral("号码"));
    EXPECT_EQ(list().cell(0, 0), QStringLiteral("180412120"));
    // Cells outside the rows or the two columns read as empty strings.
    EXPECT_EQ(list().cell(3, 0), QString());
    EXPECT_EQ(list().cell(-1, 1), QString());
    EXPECT_EQ(list().cell(0, 2), QString());
}

TEST_F(DrawHistoryTest, AddDrawWindowProposesTheNextPeriod)
{
    AddDrawWindow next(state());
    // The proposal is the newest period plus one. With an empty list it is 1, and the digits start
    // blank.
    EXPECT_EQ(find<QLineEdit>(&next, "编辑框1")->text(), QStringLiteral("180412121"));
    list().clear();
    AddDrawWindow empty(state());
    EXPECT_EQ(find<QLineEdit>(&empty, "编辑框1")->text(), QStringLiteral("1"));
    EXPECT_EQ(find<QLineEdit>(&empty, "编辑框2")->text(), QString());
}

TEST_F(DrawHistoryTest, ValidDrawIsAddedSortedAndReloadsPlans)
{

    // The answer is queued before add() because the confirmation question is asked inside the
    // click.
    m_dialogs.answer(true);
    add("180412121", "35728");
    EXPECT_EQ(m_dialogs.shown, QStringList{QStringLiteral("添加开奖|确定添加号码？")});
    // 180412121 is larger than every listed period, so it goes on top.
    EXPECT_EQ(Periods(list()), (QStringList{"180412121 35728", "180412120 11111", "180412119 22222",
                                            "180412118 33333"}));
    EXPECT_EQ(m_added, 1);

    // An older period lands at its numeric place; the newest draw stays on top.
    m_dialogs.answer(true);
    add("180412100", "00000");
    EXPECT_EQ(list().count(), 5);
    EXPECT_EQ(list().cell(0, 0), QStringLiteral("180412121"));
    EXPECT_EQ(list().cell(4, 0), QStringLiteral("180412100"));
    EXPECT_EQ(m_added, 2);
}

TEST_F(DrawHistoryTest, PeriodInTheListIsRefusedBeforeTheQuestion)
{
    const QStringList before = Periods(list());
    m_dialogs.answer(true);
    add("180412119", "99999");
    // Only the refusal is shown, so the queued yes is never used, and the list and the counter
    // stay as they were.
    EXPECT_EQ(m_dialogs.shown, QStringList{QStringLiteral("添加开奖|这一期已在开奖列表中。号码没有添加。")});
    EXPECT_EQ(Periods(list()), before);
    EXPECT_EQ(m_added, 0);
}

TEST_F(DrawHistoryTest, RejectedEntriesChangeNothing)
{
    const QStringList before = Periods(list());
    const struct {
        const char* period;
        const char* digits;
    } bad[] = {
        {"18041212x", "35728"},  // malformed period
        {"", "35728"},           // no period
        {"180412121", "3572"},   // four digits
        {"180412121", "3a7b8"},  // letters
        {"180412121", ""},       // nothing drawn
    };
    for (const auto& entry : bad) {
        // Cleared for each entry so the size check counts only this entry's dialog.
        m_dialogs.shown.clear();
        m_dialogs.answer(true);
        add(entry.period, entry.digits);
        ASSERT_EQ(m_dialogs.shown.size(), 1) << entry.period << "/" << entry.digits;
        EXPECT_TRUE(m_dialogs.shown.front().startsWith(QStringLiteral("添加开奖|")));
        EXPECT_FALSE(m_dialogs.shown.front().contains(QStringLiteral("确定添加号码")));
        // No question was asked, so the queued answer is still waiting. Clearing it stops it from
        // answering for the next entry.
        m_dialogs.answers.clear();
    }
    EXPECT_EQ(Periods(list()), before);
    EXPECT_EQ(m_added, 0);
}

TEST_F(DrawHistoryTest, VoiceOffMutesTheDigitsButStillReloadsPlans)
{
    // Clicking the box, which starts checked, turns the voice off, and the add must still go
    // through.
    find<QCheckBox>(&window(), "选择框_报号")->click();
    m_dialogs.answer(true);
    add("180412121", "35728");
    EXPECT_EQ(list().count(), 4);
    EXPECT_EQ(m_added, 1);
}

TEST_F(DrawHistoryTest, AnsweringNoAddsNothing)
{
    // A no to the confirmation leaves three rows and raises no drawAdded.
    m_dialogs.answer(false);
    add("180412121", "35728");
    EXPECT_EQ(list().count(), 3);
    EXPECT_EQ(m_added, 0);
}

TEST_F(DrawHistoryTest, AddButtonOpensTheModalWindowThatStaysOpen)
{
    QString proposed;
    bool stillOpen = false;
    // The click on 按钮_添加 does not return while the modal window is open. The window is therefore
    // worked from a zero-delay timer that fires inside its event loop and closes it at the end.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        proposed = find<QLineEdit>(modal, "编辑框1")->text();
        find<QLineEdit>(modal, "编辑框2")->setText(QStringLiteral("12345"));
        // The first add keeps the proposed period 180412121 with digits 12345. The second changes
        // the period to 180412122, and the window must still be visible after both.
        m_dialogs.answer(true);
        find<QPushButton>(modal, "按钮1")->click();
        m_dialogs.answer(true);
        find<QLineEdit>(modal, "编辑框1")->setText(QStringLiteral("180412122"));
        find<QPushButton>(modal, "按钮1")->click();
        stillOpen = modal->isVisible();
        modal->close();
    });
    find<QPushButton>(&window(), "按钮_添加")->click();
    EXPECT_EQ(proposed, QStringLiteral("180412121"));
    EXPECT_TRUE(stillOpen);
    // Both adds landed, with the later and larger period on top.
    EXPECT_EQ(list().cell(0, 0), QStringLiteral("180412122"));
    EXPECT_EQ(list().cell(1, 0), QStringLiteral("180412121"));
}

TEST_F(DrawHistoryTest, StatusBarShowsTheNewestDrawRightAfterEveryChangeOfTheList)
{
    const auto status = [this] {
        return window().statusPart(NewestPeriod)->text() + " " + window().statusPart(NewestDigits)->text();
    };
    auto* view = find<QTableView>(&window(), "超级列表框");
    // A single click selects the row before the double click deletes it.
    const auto doubleClickRow = [&](int row) {
        const QPoint cell = view->visualRect(list().index(row, 0)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell);
    };
    EXPECT_EQ(status(), QStringLiteral("180412120 11111"));

    // Trace: after the two adds the list is 121, 120, 119, 118, 100. Deleting row 0 leaves 120 as
    // newest, deleting row 2 removes 118 and keeps 120, and an empty list leaves both labels empty
    // around the joining blank.
    const struct {
        const char* step;
        std::function<void()> change;
        const char* shown;
    } steps[] = {
        {"a newer draw added by hand", [&] { m_dialogs.answer(true); add("180412121", "35728"); }, "180412121 35728"},
        {"an older draw added by hand", [&] { m_dialogs.answer(true); add("180412100", "00000"); }, "180412121 35728"},
        {"row 0 deleted", [&] { doubleClickRow(0); }, "180412120 11111"},
        {"a row below deleted", [&] { doubleClickRow(2); }, "180412120 11111"},
        {"the list emptied", [&] { list().clear(); }, " "},
    };
    for (const auto& s : steps) {
        s.change();
        EXPECT_EQ(status(), QString::fromUtf8(s.shown)) << s.step;
    }
}

TEST_F(DrawHistoryTest, DoubleClickDeletesExactlyTheSelectedRow)
{
    auto* view = find<QTableView>(&window(), "超级列表框");
    // Row 1 is 180412119, the middle of the three starting rows.
    const QRect cell = view->visualRect(list().index(1, 0));
    ASSERT_TRUE(cell.isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(Periods(list()), (QStringList{"180412120 11111", "180412118 33333"}));

    // With nothing selected, deleteSelectedDraw leaves the list alone.
    view->clearSelection();
    panel().deleteSelectedDraw();
    EXPECT_EQ(list().count(), 2);
}

TEST_F(DrawHistoryTest, LotteryChoicesEmptyTheListAndAskForAReload)
{
    auto* combo = find<QComboBox>(&window(), "组合框_开奖");
    ASSERT_NE(combo, nullptr);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    // The combo's order fixes the indices used below and by SourcelessLotteryTest: 0 is 重庆, 5 is
    // 内蒙 and 6 is 天津.
    EXPECT_EQ(items, (QStringList{"重庆时时彩", "新疆时时彩", "河内五分彩", "云南时时彩", "吉林时时彩",
                                  "内蒙时时彩", "天津时时彩"}));
    EXPECT_EQ(combo->currentIndex(), 0);

    QSignalSpy reloads(&panel(), &DrawListPanel::listEmptiedForReload);
    shell().openLotteryWindow();  // toolbar 更换彩种
    LotteryWindow* chooser = panel().lotteryWindow();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->parentWidget(), &window());
    EXPECT_TRUE(chooser->isVisible());
    // The chooser's button texts differ from the combo items for the third and sixth lotteries.
    EXPECT_EQ(find<QPushButton>(chooser, "按钮3")->text(), QStringLiteral("河内时时彩"));
    EXPECT_EQ(find<QPushButton>(chooser, "按钮6")->text(), QStringLiteral("内蒙古时时彩"));

    // 按钮7 selects index 6, empties the list and requests one reload, and the chooser stays open.
    find<QPushButton>(chooser, "按钮7")->click();
    EXPECT_EQ(combo->currentText(), QStringLiteral("天津时时彩"));
    EXPECT_EQ(state().lotteryChoice(), 6);
    EXPECT_EQ(list().count(), 0);
    EXPECT_EQ(reloads.count(), 1);  // setting the item from code raised no second reload
    EXPECT_TRUE(chooser->isVisible());

    // The same lottery again still empties and reloads.
    list().setRows({{"1", "12345"}});
    find<QPushButton>(chooser, "按钮7")->click();
    EXPECT_EQ(list().count(), 0);
    EXPECT_EQ(reloads.count(), 2);

    // The user's pick in the combo, and 手动更新.
    list().setRows({{"1", "12345"}});
    // Setting the index from code does not emit activated, so the signal is raised by hand to act
    // as a user's pick.
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    EXPECT_EQ(state().lotteryChoice(), 1);
    EXPECT_EQ(list().count(), 0);
    EXPECT_EQ(reloads.count(), 3);

    // While an update runs, 手动更新 and the combo wait; the lottery buttons do not.
    auto* update = find<QPushButton>(&window(), "按钮_更新");
    // While an update runs, the combo and 手动更新 are disabled, but the chooser's buttons stay
    // enabled.
    panel().setUpdateRunning(true);
    EXPECT_FALSE(combo->isEnabled());
    EXPECT_FALSE(update->isEnabled());
    EXPECT_TRUE(find<QPushButton>(chooser, "按钮1")->isEnabled());
    panel().setUpdateRunning(false);

    list().setRows({{"1", "12345"}});
    // 手动更新 empties the list and reloads the lottery already chosen, leaving the combo at index 1.
    update->click();
    EXPECT_EQ(list().count(), 0);
    EXPECT_EQ(reloads.count(), 4);
    EXPECT_EQ(combo->currentIndex(), 1);
}

TEST_F(DrawHistoryTest, VoiceBoxFollowsTheState)
{
    auto* voice = find<QCheckBox>(&window(), "选择框_报号");
    ASSERT_NE(voice, nullptr);
    // Voice starts on, and one click turns the state off.
    EXPECT_TRUE(voice->isChecked());
    voice->click();
    EXPECT_FALSE(state().voiceOn());
}

TEST_F(DrawHistoryTest, CountdownWritesTheComingPeriodAndTheTimeLeft)
{
    CountdownTimer& countdown = shell().countdown();
    // The clock is injected so tick() works from a fixed time. At 12:34:20 the next period is
    // 180412120 plus one and 05:39 remain, matching the countdown table.
    countdown.setClock([] { return QTime(12, 34, 20); });
    countdown.tick();
    EXPECT_EQ(window().statusPart(NextPeriod)->text(), QStringLiteral("第180412121期 剩余 "));
    EXPECT_EQ(window().statusPart(TimeLeft)->text(), QStringLiteral("05:39"));

    list().clear();
    countdown.setClock([] { return QTime(22, 0, 0); });
    countdown.tick();
    // With the list cleared, the label falls back to period 1.
    EXPECT_EQ(window().statusPart(NextPeriod)->text(), QStringLiteral("第1期 剩余 "));
    EXPECT_EQ(window().statusPart(TimeLeft)->text(), QStringLiteral("04:59"));
}

TEST_F(DrawHistoryTest, EighteenDigitPeriodShowsWholeInTheListAndTheStatusBar)
{
    const QString period = QStringLiteral("123456789012345678");
    const int windowWidth = window().width();
    // An 18-digit period on top forces the first column and both status labels to grow.
    list().insertTop({period.toStdString(), "35728"});
    shell().countdown().setClock([] { return QTime(12, 34, 20); });
    shell().countdown().tick();
    // Events are processed so the layout changes caused by the insert and the tick take effect
    // before widths are measured.
    QCoreApplication::processEvents();

    // An item view cuts a text short of its column width less a margin at either side.
    auto* view = find<QTableView>(&window(), "超级列表框");
    // Each side loses the focus-frame margin plus one pixel, hence the doubled sum added to the
    // text width.
    const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    const QString texts[] = {period, QStringLiteral("35728")};
    for (int column = 0; column < 2; ++column)
        EXPECT_GE(view->columnWidth(column), view->fontMetrics().horizontalAdvance(texts[column]) + margins) << column;
    // What the column cannot show at once, it scrolls to.
    EXPECT_GE(view->viewport()->width() + view->horizontalScrollBar()->maximum(),
              view->columnWidth(0) + view->columnWidth(1));

    for (QLabel* label : {window().statusPart(NewestPeriod), window().statusPart(NextPeriod)})
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << label->text().toStdString();
    EXPECT_EQ(window().statusPart(NextPeriod)->text(), QStringLiteral("第123456789012345679期 剩余 "));
    // The extra width comes from the columns and sideways scrolling, not from a wider window.
    EXPECT_EQ(window().width(), windowWidth);

    // Without the long period the columns narrow again: nine-digit periods and their digits
    // side by side, no sideways scrolling.
    const int longWidth = view->columnWidth(0);
    // Removing the long row must shrink the first column back so that both columns fit the
    // viewport.
    list().removeAt(0);
    QCoreApplication::processEvents();
    EXPECT_LT(view->columnWidth(0), longWidth);
    EXPECT_LE(view->columnWidth(0) + view->columnWidth(1), view->viewport()->width());
}

// 重庆时时彩 and 内蒙时时彩 without a result page: their draws come by hand only.
class SourcelessLotteryTest : public DrawHistoryTest {
protected:
    // Fills the fixture's unset-source slots at indices 0 and 5, which are the combo positions of
    // 重庆 and 内蒙.
    void beforeShell() override
    {
        m_unsetSources[0] = "chongqing1";
        m_unsetSources[5] = "innermongolia";
    }
    // The banner is the status-bar part that names a missing source or shows the program's name.
    QString banner() { return window().statusPart(Banner)->text(); }
};

TEST_F(SourcelessLotteryTest, ManualUpdateKeepsTheDrawsAndTheBannerSaysWhereToSetAPage)
{
    QSignalSpy reloads(&panel(), &DrawListPanel::listEmptiedForReload);
    const int width = window().width();
    auto* update = find<QPushButton>(&window(), "按钮_更新");
    m_dialogs.answer(true);
    add("180412121", "35728");
    const QStringList entered = Periods(list());

    // Lottery 0 has no source, so 手动更新 keeps the hand-entered draws, emits no reload and points
    // the banner at the missing key, with the ini path in its tooltip.
    update->click();
    EXPECT_EQ(Periods(list()), entered);
    EXPECT_EQ(reloads.count(), 0);
    EXPECT_EQ(banner(), QStringLiteral("未设开奖来源：[sources] chongqing1"));
    EXPECT_TRUE(window().statusPart(Banner)->toolTip().contains(config().iniPath()));

    // A lottery with a page: the banner is the program's name again, and 手动更新 reloads.
    panel().chooseLottery(6);
    EXPECT_EQ(banner(), QStringLiteral("Karovi时时彩计划软件"));
    EXPECT_TRUE(window().statusPart(Banner)->toolTip().isEmpty());
    list().setRows({{"1", "12345"}});
    update->click();
    EXPECT_EQ(list().count(), 0);
    EXPECT_EQ(reloads.count(), 2);

    // Choosing a lottery without a page still empties the list: its draws were another lottery's.
    list().setRows({{"1", "12345"}});
    auto* combo = find<QComboBox>(&window(), "组合框_开奖");
    // Index 5 has no source, yet choosing it still empties the list and adds the third reload.
    combo->setCurrentIndex(5);
    emit combo->activated(5);
    EXPECT_EQ(list().count(), 0);
    EXPECT_EQ(reloads.count(), 3);
    EXPECT_EQ(banner(), QStringLiteral("未设开奖来源：[sources] innermongolia"));
    // The longest key fits the status bar of the window as it is.
    QCoreApplication::processEvents();
    EXPECT_EQ(window().width(), width);
    EXPECT_GE(window().statusPart(Banner)->width(),
              window().statusPart(Banner)->fontMetrics().horizontalAdvance(banner()));
}

}  // namespace
}  // namespace karovi
