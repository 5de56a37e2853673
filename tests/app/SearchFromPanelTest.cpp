#include <gtest/gtest.h>

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "app/Application.h"
#include "common/PlayTable.h"
#include "plans/ui/PlanController.h"
#include "search/ui/BestFormulaWindow.h"
#include "search/ui/SearchController.h"
#include "search/ui/SearchProgressWindow.h"
#include "shell/ui/AppState.h"
#include "shell/ui/MainWindow.h"
#include "support/ui/ProgramTest.h"
#include "support/ui/ScriptedDialogs.h"

namespace karovi {
namespace {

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

    DrawRows rows;
    std::uint32_t seed = 7;
    for (int i = 60; i >= 1; --i) {
        std::string digits;
        for (int k = 0; k < 5; ++k) {
            seed = seed * 1103515245u + 12345u;
            digits += static_cast<char>('0' + (seed >> 16) % 10);
        }
        rows.push_back({std::to_string(180412000 + i), digits});
    }
    program.state().drawList().setRows(rows);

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

}  // namespace
}  // namespace karovi
