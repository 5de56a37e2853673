/*
 * Drives the formula search through its windows. SearchWindowsTest builds a database of four
 * formulas, a MainWindow whose play panels all get the same combo settings, an AppState holding
 * eight draws and a SearchController wired to all three. Clicking a play's 搜索 button starts a
 * search whose end is signalled by searchFinished through the event loop. Each formulaChosen
 * emission is recorded as play and formula, and ScriptedDialogs records the dialogs that are shown
 * and answers their questions. BestFormulaWindow and SearchProgressWindow are also tested on their
 * own.
 */
#include <gtest/gtest.h>

#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "common/PlayTable.h"
#include "platform/database/RecordDatabase.h"
#include "platform/ui/AppConfig.h"
#include "search/FormulaSearch.h"
#include "search/ui/BestFormulaWindow.h"
#include "search/ui/SearchController.h"
#include "search/ui/SearchProgressWindow.h"
#include "shell/ui/AppState.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/PlayPanel.h"
#include "support/EightDraws.h"
#include "support/ui/ScriptedDialogs.h"

namespace karovi {
namespace {

// p1 12345  p2 38051  p3 90427  p4 55500  p5 13748  p6 12372  p7 37146  p8 50918
DrawRows History() { return test::EightDraws(); }

// Joins the four columns of each top-level row with blanks, so a row reads like a result line
// without its CRLF.
QStringList Rows(const QTreeWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        rows << QStringList{item->text(0), item->text(1), item->text(2), item->text(3)}.join(' ');
    }
    return rows;
}

// The main window's play panels, each with 期数 1, 码数 2 and 正确率 20, over a library of
// four formulas, without the rest of the program.
class SearchWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        RecordDatabase::setFatalHandler([](const std::string& message) { throw std::runtime_error(message); });
        const std::string path = m_dir.filePath("kvrzh.dll").toStdString();
        // Records are numbered from 1 in library order; the empty formula goes in as an empty
        // string.
        ASSERT_TRUE(RecordDatabase::Create(path, "pw", {"公式"}, {}, [this](sqlite3* db) {
            for (std::size_t i = 0; i < m_library.size(); ++i) {
                const std::string sql = "INSERT INTO records (rec, \"公式\") VALUES (" + std::to_string(i + 1) + ", '" +
                                        m_library[i] + "')";
                if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
                    return false;
            }
            return true;
        }));
        ASSERT_TRUE(m_database.open(path, "pw"));

        m_config = std::make_unique<AppConfig>(m_dir.path());
        m_window = std::make_unique<MainWindow>(*m_config);
        // Counted so the test can check that every play in the table has a panel.
        int panels = 0;
        for (const Play& play : PlayTable()) {
            PlayPanel* panel = m_window->playPanels().of(play);
            if (!panel)
                continue;
            ++panels;
            panel->periodsCombo()->setCurrentIndex(0);
            panel->codesCombo()->setCurrentIndex(1);
            panel->rateCombo()->setCurrentIndex(1);
        }
        // The draws are set before the controller is built on the same state.
        m_state.drawList().setRows(History());
        m_controller = std::make_unique<SearchController>(m_window->playPanels(), m_window.get(), m_state, m_database);
        // Each applied formula is recorded as the play name, a blank, then the formula.
        QObject::connect(m_controller.get(), &SearchController::formulaChosen,
                         [this](const Play& play, const std::string& formula) {
                             m_applied << QString::fromUtf8(play.name.data(), static_cast<qsizetype>(play.name.size())) +
                                              " " + QString::fromStdString(formula);
                         });
        EXPECT_EQ(panels, kPlayCount);
    }

    void TearDown() override
    {
        // The controller goes first, since it was given the main window's panels and the window
        // itself.
        m_controller.reset();
        m_window.reset();
    }

    QPushButton* button(const char* play) const
    {
        return m_window->findChild<QPushButton*>(QString::fromStdString(SearchButtonName(*FindPlay(play))));
    }

    // A search can finish during the click itself, so the spy's count is checked before waiting up
    // to ten seconds.
    bool searchAndWait(const char* play)
    {
        QSignalSpy finished(m_controller.get(), &SearchController::searchFinished);
        button(play)->click();
        return finished.count() > 0 || finished.wait(10000);
    }

    // Declared first so it outlives the database file that is opened in it.
    QTemporaryDir m_dir;
    // Over the history with 期数 1 and 码数 2: 个位定位 gives 25, 12.5, no plan, 25.
    std::vector<std::string> m_library{"57", "4", "", "12"};
    RecordDatabase m_database;
    AppState m_state;
    std::unique_ptr<AppConfig> m_config;
    std::unique_ptr<MainWindow> m_window;
    test::ScriptedDialogs m_dialogs;
    std::unique_ptr<SearchController> m_controller;
    QStringList m_applied;
};

TEST_F(SearchWindowsTest, SearchFromAPlayButtonToAnAppliedFormula)
{
    // A formula count of 4 covers the whole four-formula library.
    m_state.setMirror([] {
        SettingsMirror mirror;
        mirror.formulaCount = "4";
        return mirror;
    }());
    QSignalSpy started(m_controller.get(), &SearchController::searchStarted);
    button("个位定位")->click();
    ASSERT_EQ(started.count(), 1);
    EXPECT_EQ(m_controller->currentSearchPlay(), "个位定位");
    // The outcome comes back through the event loop: until then the search runs, its
    // progress window shows and every 搜索 button is disabled.
    EXPECT_TRUE(m_controller->running());
    EXPECT_TRUE(m_controller->progressWindow()->isVisible());
    EXPECT_FALSE(button("个位定位")->isEnabled());
    EXPECT_FALSE(button("前三合尾")->isEnabled());
    QSignalSpy finished(m_controller.get(), &SearchController::searchFinished);
    // 57 and 12 reach 25%, which passes 20; 4 reaches 12.5% and the empty formula decides no plan.
    ASSERT_TRUE(finished.count() > 0 || finished.wait(10000));
    EXPECT_TRUE(button("前三合尾")->isEnabled());
    EXPECT_FALSE(m_controller->progressWindow()->isVisible());
    EXPECT_EQ(SearchResultsText(m_controller->results()), "57 1 2 25\r\n12 1 2 25\r\n");

    BestFormulaWindow* best = m_controller->bestFormulaWindow();
    ASSERT_TRUE(best && best->isVisible());
    // The leading blanks are part of the expected title.
    EXPECT_EQ(best->windowTitle(), QStringLiteral("      当前最佳公式"));
    QTreeWidget* list = best->findChild<QTreeWidget*>(QStringLiteral("公式表"));
    ASSERT_TRUE(list);
    const QTreeWidgetItem* header = list->headerItem();
    ASSERT_EQ(header->columnCount(), 4);
    EXPECT_EQ((QStringList{header->text(0), header->text(1), header->text(2), header->text(3)}),
              (QStringList{QStringLiteral("公式"), QStringLiteral("期数"), QStringLiteral("码数"), QStringLiteral("准确率")}));
    EXPECT_EQ(Rows(list), (QStringList{"57 1 2 25", "12 1 2 25"}));
    EXPECT_TRUE(m_applied.isEmpty());

    // Choosing rows applies each row reached once; choosing the current row again does nothing.
    list->setCurrentItem(list->topLevelItem(1));
    list->setCurrentItem(list->topLevelItem(1));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(m_applied, (QStringList{"个位定位 12", "个位定位 57"}));
}

TEST(BestFormulaWindowTest, TheListFillsTheWindowWithNoStripBelowIt)
{
    BestFormulaWindow window;
    window.showResults(*FindPlay("个位定位"), {});
    // The list's default size, with nothing in it.
    EXPECT_EQ(window.list()->size(), QSize(272, 128));
    EXPECT_EQ(window.list()->geometry(), window.rect());
    window.resize(400, 300);
    // Delivers the posted resize and layout events before the geometry is checked again.
    QApplication::sendPostedEvents();
    EXPECT_EQ(window.list()->geometry(), window.rect());
}

TEST_F(SearchWindowsTest, ALaterSearchBindsTheListToItsOwnPlay)
{
    ASSERT_TRUE(searchAndWait("后三杀码"));
    BestFormulaWindow* best = m_controller->bestFormulaWindow();
    ASSERT_TRUE(best);
    EXPECT_EQ(best->play()->name, "后三杀码");
    ASSERT_TRUE(searchAndWait("中三跨度"));
    EXPECT_EQ(m_controller->currentSearchPlay(), "中三跨度");
    // The second search refills the same window but binds it to its own play, so a chosen row is
    // applied under 中三跨度.
    ASSERT_EQ(m_controller->bestFormulaWindow(), best);  // the open window is reused
    ASSERT_GT(best->list()->topLevelItemCount(), 0);
    best->list()->setCurrentItem(best->list()->topLevelItem(0));
    ASSERT_EQ(m_applied.size(), 1);
    EXPECT_TRUE(m_applied.front().startsWith(QStringLiteral("中三跨度 ")));
}

// Without draws every search says so. Only the searches the play table marks reach the list,
// and so take the place of a list left open from an earlier search.
TEST_F(SearchWindowsTest, EmptyDrawListSaysSoAndReachesTheListOnlyWhereThePlayTableSaysSo)
{
    ASSERT_TRUE(searchAndWait("个位定位"));
    BestFormulaWindow* earlier = m_controller->bestFormulaWindow();
    ASSERT_TRUE(earlier && earlier->isVisible());
    // Cleared so that only the dialogs of the searches below are counted.
    m_dialogs.shown.clear();

    const QString noDraws =
        QStringLiteral("公式搜索|开奖号码列表是空的，无法搜索公式。\n\n请先更新开奖号码，或手动添加号码。");
    m_state.drawList().setRows({});
    ASSERT_FALSE(FindPlay("前二定位")->searchListsWithoutDraws);
    // 前二定位 is not marked in the play table: it shows the no-draws dialog and leaves the earlier
    // list as it was.
    ASSERT_TRUE(searchAndWait("前二定位"));
    EXPECT_EQ(m_dialogs.shown, QStringList{noDraws});
    EXPECT_TRUE(m_controller->results().empty());
    EXPECT_FALSE(m_controller->progressWindow() && m_controller->progressWindow()->isVisible());
    EXPECT_TRUE(earlier->isVisible());  // still the list of 个位定位, its rows unchanged
    EXPECT_EQ(earlier->play()->name, "个位定位");
    EXPECT_EQ(Rows(earlier->list()), (QStringList{"57 1 2 25", "12 1 2 25"}));

    ASSERT_TRUE(FindPlay("后二定位")->searchListsWithoutDraws);
    // 后二定位 is marked: it shows the same dialog and the earlier list is hidden.
    ASSERT_TRUE(searchAndWait("后二定位"));
    EXPECT_EQ(m_dialogs.shown, (QStringList{noDraws, noDraws}));
    EXPECT_FALSE(earlier->isVisible());
    EXPECT_TRUE(button("后二定位")->isEnabled());
}

// A search that rates formulas but accepts none says why instead of opening an empty list,
// and the list of an earlier search gives way to it.
TEST_F(SearchWindowsTest, NoFormulaReachingTheRateSaysSoInsteadOfAnEmptyList)
{
    ASSERT_TRUE(searchAndWait("个位定位"));
    ASSERT_TRUE(m_controller->bestFormulaWindow() && m_controller->bestFormulaWindow()->isVisible());
    EXPECT_TRUE(m_dialogs.shown.isEmpty());

    // The best of the four formulas reaches 25%.
    m_window->playPanels().of(*FindPlay("个位定位"))->rateCombo()->setCurrentText(QStringLiteral("30"));
    ASSERT_TRUE(searchAndWait("个位定位"));
    EXPECT_TRUE(m_controller->results().empty());
    // The window is hidden rather than shown with no rows.
    EXPECT_FALSE(m_controller->bestFormulaWindow()->isVisible());
    EXPECT_EQ(m_dialogs.shown, QStringList{QStringLiteral("公式搜索|搜索了 4 个公式，没有一个的准确率达到 30%。\n\n"
                                                          "可以降低正确率，或改变期数、码数后再搜索。")});
}

TEST_F(SearchWindowsTest, FormulaCountPastTheLibraryRatesWhatExists)
{
    SettingsMirror mirror;
    // More than the four records, so all four are rated and the same two pass.
    mirror.formulaCount = "100000";
    m_state.setMirror(mirror);
    ASSERT_TRUE(searchAndWait("个位定位"));
    EXPECT_EQ(m_controller->results().size(), 2u);

    // None to rate: no empty list, but the reason.
    mirror.formulaCount = "0";
    m_state.setMirror(mirror);
    ASSERT_TRUE(searchAndWait("个位定位"));
    EXPECT_TRUE(m_controller->results().empty());
    ASSERT_TRUE(m_controller->bestFormulaWindow());
    EXPECT_FALSE(m_controller->bestFormulaWindow()->isVisible());
    EXPECT_EQ(m_dialogs.shown, QStringList{QStringLiteral(
                                   "公式搜索|公式数是 0，没有公式可以搜索。\n\n请在参数设置中把公式数设为 1 或更大的数。")});
}

TEST_F(SearchWindowsTest, WindowsOpenCentredOverTheMainWindow)
{
    m_window->show();
    // The window is moved after it is shown, so the centring must follow its current place.
    m_window->move(30, 20);
    auto expectCentred = [this](const QWidget* window) {
        const QPoint offset = window->frameGeometry().center() - m_window->frameGeometry().center();
        // Only 2 pixels of slack here, against the 8 of the placement tests.
        EXPECT_LE(offset.manhattanLength(), 2) << window->objectName().toStdString();
    };
    button("个位定位")->click();
    // The progress window shows as soon as the button is clicked, before the search ends.
    ASSERT_TRUE(m_controller->progressWindow()->isVisible());
    expectCentred(m_controller->progressWindow());
    QSignalSpy finished(m_controller.get(), &SearchController::searchFinished);
    ASSERT_TRUE(finished.count() > 0 || finished.wait(10000));
    ASSERT_TRUE(m_controller->bestFormulaWindow());
    expectCentred(m_controller->bestFormulaWindow());
}

TEST_F(SearchWindowsTest, ARefilledListStartsAtItsTopRow)
{
    // Sixty rows are enough to make the list scroll.
    auto results = [](const char* prefix) {
        SearchResults rows;
        for (int i = 1; i <= 60; ++i)
            rows.push_back({prefix + std::to_string(i), "1", "2", "50"});
        return rows;
    };
    BestFormulaWindow best;
    const Play& play = *FindPlay("个位定位");
    best.showResults(play, results("A+"));
    QTreeWidget* list = best.list();
    list->setCurrentItem(list->topLevelItem(55));
    list->scrollToBottom();
    QCoreApplication::processEvents();
    // Checks that the list really scrolled before the refill, or the checks below would prove
    // nothing.
    ASSERT_GT(list->verticalScrollBar()->value(), 0);

    best.showResults(play, results("B+"));
    QCoreApplication::processEvents();
    // After the refill the list is back at the top with row 0 in view, and nothing is selected,
    // since selecting a row would apply its formula.
    EXPECT_EQ(list->verticalScrollBar()->value(), 0);
    EXPECT_EQ(list->indexAt(QPoint(2, 2)).row(), 0);
    EXPECT_TRUE(list->selectedItems().isEmpty());  // nothing applied by the refill
}

// Gives the progress window a shared snapshot of 500 formulas, A+1 to A+500, and a shared control
// to follow, with 500 as the count to reach.
class ProgressWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_snapshot = std::make_shared<SearchSnapshot>();
        m_snapshot->formulaCountText = "500";
        for (int i = 1; i <= 500; ++i)
            m_snapshot->formulas.push_back("A+" + std::to_string(i));
        m_control = std::make_shared<SearchControl>();
        m_window.follow(m_snapshot, m_control, 500);
    }

    std::shared_ptr<SearchSnapshot> m_snapshot;
    std::shared_ptr<SearchControl> m_control;
    test::ScriptedDialogs m_dialogs;
    SearchProgressWindow m_window;
};

TEST_F(ProgressWindowTest, ShowsTheFormulaBeingRated)
{
    EXPECT_EQ(m_window.windowTitle(), QStringLiteral("公式搜索"));
    auto* caption = m_window.findChild<QLabel*>(QStringLiteral("透明标签1"));
    auto* cancel = m_window.findChild<QPushButton*>(QStringLiteral("按钮1"));
    ASSERT_TRUE(caption && cancel);
    EXPECT_EQ(caption->text(), QStringLiteral("当前公式："));
    EXPECT_EQ(cancel->text(), QStringLiteral("取消"));
    auto* counter = m_window.findChild<QLabel*>(QStringLiteral("透明标签3"));
    auto* formula = m_window.findChild<QLabel*>(QStringLiteral("透明标签2"));
    auto* bar = m_window.findChild<QProgressBar*>(QStringLiteral("进度条1"));
    ASSERT_TRUE(counter && formula && bar);
    EXPECT_EQ(bar->maximum(), 500);
    // Lets the window's timer run once; the counter stays empty while no formula has begun.
    QTest::qWait(150);
    EXPECT_TRUE(counter->text().isEmpty());  // nothing rated yet

    // Rate formulas 1 to 7 on this thread, reporting each to the window as it begins, then let
    // the window's timer look.
    m_snapshot->play = FindPlay("个位定位");
    m_snapshot->draws = History();
    m_snapshot->periodsText = "1";
    m_snapshot->codesText = "2";
    // beforeFormula reports each formula to the window as it begins; afterFormula requests a stop
    // after the seventh, so exactly 7 are rated.
    m_control->beforeFormula = [this](int formula) { m_window.formulaBegun(formula); };
    m_control->afterFormula = [this](int formula) {
        if (formula == 7)
            m_control->requestStop();
    };
    EXPECT_EQ(RunFormulaSearch(*m_snapshot, *m_control, 1).rated, 7);
    // The window reads the progress on its timer, so the test waits up to two seconds; 7 is padded
    // to the three characters of "500".
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter->text() == QStringLiteral("007/500"); }, 2000));
    EXPECT_EQ(formula->text(), QStringLiteral("A+7"));
    EXPECT_EQ(bar->value(), 7);
}

TEST_F(ProgressWindowTest, CancelAsksAndStopsOnlyOnYes)
{
    auto* cancel = m_window.findChild<QPushButton*>(QStringLiteral("按钮1"));
    ASSERT_TRUE(cancel);
    QSignalSpy stopped(&m_window, &SearchProgressWindow::stopConfirmed);

    // The scripted dialog answers no, so the search goes on and the window stays open.
    m_dialogs.answer(false);
    cancel->click();
    EXPECT_EQ(m_dialogs.shown, (QStringList{QStringLiteral("计划搜索|您确定停止搜索吗！")}));
    EXPECT_FALSE(m_control->stopRequested());
    EXPECT_TRUE(m_window.isVisible());

    // Closing the window asks the same question.
    m_dialogs.answer(true);
    // Closing the window asks the same question; a yes requests the stop, emits stopConfirmed once
    // and hides the window.
    m_window.close();
    EXPECT_EQ(m_dialogs.shown.size(), 2);
    EXPECT_TRUE(m_control->stopRequested());
    EXPECT_EQ(stopped.count(), 1);
    EXPECT_FALSE(m_window.isVisible());
}

TEST_F(ProgressWindowTest, ClosesWithoutAQuestionWhenTheSearchEnds)
{
    // When the search ends on its own, the window hides without asking and without requesting a
    // stop.
    m_window.searchEnded();
    EXPECT_FALSE(m_window.isVisible());
    EXPECT_TRUE(m_dialogs.shown.isEmpty());
    EXPECT_FALSE(m_control->stopRequested());
}

}  // namespace
}  // namespace karovi
