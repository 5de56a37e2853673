#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "app/Application.h"
#include "common/PlayTable.h"
#include "plans/ui/PlanController.h"
#include "platform/ui/BackgroundTask.h"
#include "search/ui/BestFormulaWindow.h"
#include "search/ui/SearchController.h"
#include "search/ui/SearchProgressWindow.h"
#include "shell/ui/AppState.h"
#include "shell/ui/MainWindow.h"
#include "support/ui/ProgramTest.h"
#include "support/ui/ScriptedDialogs.h"

namespace karovi {
namespace {

// `count` draws of pseudo-random digits, newest first, periods firstPeriod + count down to + 1.
DrawRows Draws(int count, int firstPeriod, std::uint32_t seed)
{
    DrawRows rows;
    for (int i = count; i >= 1; --i) {
        std::string digits;
        for (int k = 0; k < 5; ++k) {
            seed = seed * 1103515245u + 12345u;
            digits += static_cast<char>('0' + (seed >> 16) % 10);
        }
        rows.push_back({std::to_string(firstPeriod + i), digits});
    }
    return rows;
}

// The whole program: a play's 搜索 button searches the carried library and a chosen row
// becomes that play's applied formula, and only that play's.
TEST(SearchFromPanel, SearchesTheLibraryAndAppliesAChosenFormulaToItsPlay)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    test::ScriptedDialogs dialogs;
    Application program(dir.path());
    program.start();
    ASSERT_TRUE(program.database().isOpen());

    SearchController& search = program.search();

    program.state().drawList().setRows(Draws(60, 180412000, 7));

    const Play& play = *FindPlay("后二胆码");
    MainWindow& window = program.window();
    auto* rate = window.findChild<QComboBox*>(QString::fromStdString(RateComboName(play)));
    ASSERT_TRUE(rate);
    rate->setCurrentIndex(0);  // 正确率 10

    auto* button = window.findChild<QPushButton*>(QString::fromStdString(SearchButtonName(play)));
    ASSERT_TRUE(button);
    QSignalSpy finished(&search, &SearchController::searchFinished);
    button->click();
    EXPECT_EQ(search.currentSearchPlay(), "后二胆码");
    ASSERT_TRUE(finished.count() > 0 || finished.wait(20000));
    EXPECT_TRUE(button->isEnabled());

    BestFormulaWindow* best = search.bestFormulaWindow();
    ASSERT_TRUE(best && best->isVisible());
    QTreeWidget* list = best->list();
    ASSERT_GT(list->topLevelItemCount(), 1);
    EXPECT_EQ(static_cast<std::size_t>(list->topLevelItemCount()), search.results().size());
    auto* codes = window.findChild<QComboBox*>(QString::fromStdString(CodesComboName(play)));
    ASSERT_TRUE(codes);
    EXPECT_EQ(list->topLevelItem(0)->text(2), codes->currentText());

    std::array<std::string, kPlayCount> before;
    for (const Play& p : PlayTable())
        before[p.number - 1] = program.plans().appliedFormula(p);
    list->setCurrentItem(list->topLevelItem(1));
    const std::string chosen = list->topLevelItem(1)->text(0).toStdString();
    EXPECT_EQ(program.plans().appliedFormula(play), chosen);
    auto* box = window.findChild<QPlainTextEdit*>(QString::fromStdString(PlanBoxName(play)));
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->toPlainText().isEmpty());
    for (const Play& p : PlayTable()) {
        if (p.number != play.number) {
            EXPECT_EQ(program.plans().appliedFormula(p), before[p.number - 1]) << p.name;
        }
    }
}

// Closing the program while a search runs: the user has answered the close question, so the
// search stops without asking "您确定停止搜索吗！", no window of it stays open to keep the program
// alive, and its outcome opens no best-formula list.
class SearchAtExit : public test::ProgramTest {};

TEST_F(SearchAtExit, ClosingTheMainWindowStopsTheSearchWithoutAQuestion)
{
    DrawRows rows;
    for (int i = 30; i >= 1; --i)
        rows.push_back({std::to_string(180412000 + i), std::to_string(10000 + i * 2917 % 90000)});
    state().drawList().setRows(rows);
    window().show();

    SearchController& search = program().search();
    auto* button = window().findChild<QPushButton*>(QString::fromStdString(SearchButtonName(*FindPlay("个位定位"))));
    ASSERT_TRUE(button);
    button->click();
    // The outcome comes back through the event loop, so the search is still running here.
    ASSERT_TRUE(search.running());
    ASSERT_TRUE(search.progressWindow() && search.progressWindow()->isVisible());

    m_dialogs.answer(true);  // 您确定关闭程序？
    window().close();
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(m_dialogs.shown, QStringList{QStringLiteral("关闭软件|您确定关闭程序？")});
    EXPECT_FALSE(search.progressWindow()->isVisible());
    EXPECT_FALSE(search.running());

    QCoreApplication::processEvents();
    EXPECT_FALSE(search.bestFormulaWindow() && search.bestFormulaWindow()->isVisible());
}

// The program ends while a search over the whole carried library and a long history is still
// reading the library or already rating it: the search is called off and waited for, like every
// other job, before the database closes, and nothing of it runs on once the program has gone (a
// build with AddressSanitizer catches a search that reads what the program has freed).
enum class SearchPhase { Reading, Rating };

class SearchAtExitWhile : public test::ProgramTest, public ::testing::WithParamInterface<SearchPhase> {};

INSTANTIATE_TEST_SUITE_P(, SearchAtExitWhile, ::testing::Values(SearchPhase::Reading, SearchPhase::Rating),
                         [](const auto& info) { return info.param == SearchPhase::Reading ? "Reading" : "Rating"; });

TEST_P(SearchAtExitWhile, EndingTheProgramEndsTheSearchBeforeTheDatabaseCloses)
{
    state().drawList().setRows(Draws(50000, 100000000, 11));
    SettingsMirror mirror = state().mirror();
    mirror.formulaCount = "20000";
    state().setMirror(mirror);

    SearchController& search = program().search();
    window().findChild<QPushButton*>(QString::fromStdString(SearchButtonName(*FindPlay("后三定位"))))->click();
    ASSERT_TRUE(search.progressWindow());
    auto* counter = search.progressWindow()->findChild<QLabel*>(QStringLiteral("透明标签3"));
    ASSERT_TRUE(counter);
    if (GetParam() == SearchPhase::Rating) {
        // The search reports the formula it has come to, and the window shows it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !counter->text().isEmpty() || !search.running(); }, 60000));
    } else {
        // Reading 20,000 records one by one takes far longer than this.
        QTest::qWait(50);
    }
    ASSERT_TRUE(search.running());

    // A job of the test's own that ends only when called off notes whether the database was
    // still open then.
    std::atomic<bool> begun = false;
    auto openAtEnd = std::make_shared<std::atomic<int>>(-1);
    BackgroundTask job;
    job.run(
        [&begun, openAtEnd, &database = db()](const std::atomic<bool>& cancel) {
            begun = true;
            while (!cancel)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            *openAtEnd = database.isOpen() ? 1 : 0;
            return 0;
        },
        [](int) {});
    while (!begun)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    m_program.reset();  // the program's end: its shutdown, then every part of it goes
    EXPECT_EQ(*openAtEnd, 1);
}

}  // namespace
}  // namespace karovi
