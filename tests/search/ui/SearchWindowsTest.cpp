#include <gtest/gtest.h>

#include <sqlcipher/sqlite3.h>

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "common/PlayTable.h"
#include "platform/RecordDatabase.h"
#include "search/FormulaSearch.h"
#include "search/ui/BestFormulaWindow.h"
#include "search/ui/SearchController.h"
#include "search/ui/SearchProgressWindow.h"
#include "shell/ui/AppState.h"
#include "support/ui/ScriptedDialogs.h"
#include "support/EightDraws.h"

namespace karovi {
namespace {

// p1 12345  p2 38051  p3 90427  p4 55500  p5 13748  p6 12372  p7 37146  p8 50918
DrawRows History() { return test::EightDraws(); }

QStringList Rows(const QTreeWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        rows << QStringList{item->text(0), item->text(1), item->text(2), item->text(3)}.join(' ');
    }
    return rows;
}

// A stand-in for the play panels: every play's 搜索 button and its three combos.
class SearchWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        RecordDatabase::setFatalHandler([](const std::string& message) { throw std::runtime_error(message); });
        const std::string path = dir_.filePath("kvrzh.dll").toStdString();
        ASSERT_TRUE(RecordDatabase::Create(path, "pw", {"公式"}, {}, [this](sqlite3* db) {
            for (std::size_t i = 0; i < library_.size(); ++i) {
                const std::string sql = "INSERT INTO records (rec, \"公式\") VALUES (" + std::to_string(i + 1) + ", '" +
                                        library_[i] + "')";
                if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
                    return false;
            }
            return true;
        }));
        ASSERT_TRUE(database_.Open(path, "pw"));

        for (const Play& play : PlayTable()) {
            auto* button = new QPushButton(QStringLiteral("搜索"), &panels_);
            button->setObjectName(QString::fromStdString(SearchButtonName(play)));
            combo(PeriodsComboName(play), 1, 20, 1, 0);
            combo(CodesComboName(play), 1, 9, 1, 1);
            combo(RateComboName(play), 10, 90, 10, 1);
        }
        state_.drawList().setRows(History());
        controller_ = std::make_unique<SearchController>(panels_, state_, database_);
        controller_->setFormulaApplier([this](const Play& play, const std::string& formula) {
            applied_ << QString::fromUtf8(play.name.data(), static_cast<qsizetype>(play.name.size())) + " " +
                            QString::fromStdString(formula);
        });
        EXPECT_EQ(controller_->attachSearchButtons(), kPlayCount);
    }

    void TearDown() override { controller_.reset(); }

    void combo(const std::string& name, int first, int last, int step, int index)
    {
        auto* box = new QComboBox(&panels_);
        box->setObjectName(QString::fromStdString(name));
        for (int value = first; value <= last; value += step)
            box->addItem(QString::number(value));
        box->setCurrentIndex(index);
    }

    QPushButton* button(const char* play) const
    {
        return panels_.findChild<QPushButton*>(QString::fromStdString(SearchButtonName(*FindPlay(play))));
    }

    bool searchAndWait(const char* play)
    {
        QSignalSpy finished(controller_.get(), &SearchController::searchFinished);
        button(play)->click();
        return finished.count() > 0 || finished.wait(10000);
    }

    QTemporaryDir dir_;
    // Over the history with 期数 1 and 码数 2: 个位定位 gives 25, 12.5, no plan, 25.
    std::vector<std::string> library_{"57", "4", "", "12"};
    RecordDatabase database_;
    AppState state_;
    QWidget panels_;
    test::ScriptedDialogs dialogs_;
    std::unique_ptr<SearchController> controller_;
    QStringList applied_;
};

TEST_F(SearchWindowsTest, SearchFromAPlayButtonToAnAppliedFormula)
{
    state_.setMirror([] {
        SettingsMirror mirror;
        mirror.formulaCount = "4";
        return mirror;
    }());
    QSignalSpy started(controller_.get(), &SearchController::searchStarted);
    button("个位定位")->click();
    ASSERT_EQ(started.count(), 1);
    EXPECT_EQ(controller_->currentSearchPlay(), "个位定位");
    // The outcome comes back through the event loop: until then the search runs, its
    // progress window shows and every 搜索 button is disabled.
    EXPECT_TRUE(controller_->running());
    EXPECT_TRUE(controller_->progressWindow()->isVisible());
    EXPECT_FALSE(button("个位定位")->isEnabled());
    EXPECT_FALSE(button("前三合尾")->isEnabled());
    QSignalSpy finished(controller_.get(), &SearchController::searchFinished);
    ASSERT_TRUE(finished.count() > 0 || finished.wait(10000));
    EXPECT_TRUE(button("前三合尾")->isEnabled());
    EXPECT_FALSE(controller_->progressWindow()->isVisible());
    EXPECT_EQ(SearchResultsText(controller_->results()), "57 1 2 25\r\n12 1 2 25\r\n");

    BestFormulaWindow* best = controller_->bestFormulaWindow();
    ASSERT_TRUE(best && best->isVisible());
    EXPECT_EQ(best->windowTitle(), QStringLiteral("      当前最佳公式"));
    QTreeWidget* list = best->findChild<QTreeWidget*>(QStringLiteral("公式表"));
    ASSERT_TRUE(list);
    const QTreeWidgetItem* header = list->headerItem();
    ASSERT_EQ(header->columnCount(), 4);
    EXPECT_EQ((QStringList{header->text(0), header->text(1), header->text(2), header->text(3)}),
              (QStringList{QStringLiteral("公式"), QStringLiteral("期数"), QStringLiteral("码数"), QStringLiteral("准确率")}));
    EXPECT_EQ(Rows(list), (QStringList{"57 1 2 25", "12 1 2 25"}));
    EXPECT_TRUE(applied_.isEmpty());

    // Choosing rows applies each row reached once; choosing the current row again does nothing.
    list->setCurrentItem(list->topLevelItem(1));
    list->setCurrentItem(list->topLevelItem(1));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(applied_, (QStringList{"个位定位 12", "个位定位 57"}));
}

TEST_F(SearchWindowsTest, ALaterSearchBindsTheListToItsOwnPlay)
{
    ASSERT_TRUE(searchAndWait("后三杀码"));
    BestFormulaWindow* best = controller_->bestFormulaWindow();
    ASSERT_TRUE(best);
    EXPECT_EQ(best->play()->name, "后三杀码");
    ASSERT_TRUE(searchAndWait("中三跨度"));
    EXPECT_EQ(controller_->currentSearchPlay(), "中三跨度");
    ASSERT_EQ(controller_->bestFormulaWindow(), best);  // the open window is reused
    ASSERT_GT(best->list()->topLevelItemCount(), 0);
    best->list()->setCurrentItem(best->list()->topLevelItem(0));
    ASSERT_EQ(applied_.size(), 1);
    EXPECT_TRUE(applied_.front().startsWith(QStringLiteral("中三跨度 ")));
}

TEST_F(SearchWindowsTest, EmptyDrawListOpensTheListOnlyWhereThePlayTableSaysSo)
{
    state_.drawList().setRows({});
    ASSERT_TRUE(searchAndWait("前二定位"));
    EXPECT_FALSE(controller_->bestFormulaWindow());
    EXPECT_TRUE(controller_->results().empty());
    ASSERT_TRUE(searchAndWait("后二定位"));
    ASSERT_TRUE(controller_->bestFormulaWindow());
    EXPECT_TRUE(controller_->bestFormulaWindow()->isVisible());
    EXPECT_EQ(controller_->bestFormulaWindow()->list()->topLevelItemCount(), 0);
}

TEST_F(SearchWindowsTest, FormulaCountPastTheLibraryRatesWhatExists)
{
    SettingsMirror mirror;
    mirror.formulaCount = "100000";
    state_.setMirror(mirror);
    ASSERT_TRUE(searchAndWait("个位定位"));
    EXPECT_EQ(controller_->results().size(), 2u);

    mirror.formulaCount = "0";
    state_.setMirror(mirror);
    ASSERT_TRUE(searchAndWait("个位定位"));
    EXPECT_TRUE(controller_->results().empty());
    ASSERT_TRUE(controller_->bestFormulaWindow());
    EXPECT_EQ(controller_->bestFormulaWindow()->list()->topLevelItemCount(), 0);
}

class ProgressWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        snapshot_ = std::make_shared<SearchSnapshot>();
        snapshot_->formulaCountText = "500";
        for (int i = 1; i <= 500; ++i)
            snapshot_->formulas.push_back("A+" + std::to_string(i));
        control_ = std::make_shared<SearchControl>();
        window_.follow(snapshot_, control_, 500);
    }

    std::shared_ptr<SearchSnapshot> snapshot_;
    std::shared_ptr<SearchControl> control_;
    test::ScriptedDialogs dialogs_;
    SearchProgressWindow window_;
};

TEST_F(ProgressWindowTest, ShowsTheFormulaBeingRated)
{
    EXPECT_EQ(window_.windowTitle(), QStringLiteral("公式搜索"));
    auto* caption = window_.findChild<QLabel*>(QStringLiteral("透明标签1"));
    auto* cancel = window_.findChild<QPushButton*>(QStringLiteral("按钮1"));
    ASSERT_TRUE(caption && cancel);
    EXPECT_EQ(caption->text(), QStringLiteral("当前公式："));
    EXPECT_EQ(cancel->text(), QStringLiteral("取消"));
    auto* counter = window_.findChild<QLabel*>(QStringLiteral("透明标签3"));
    auto* formula = window_.findChild<QLabel*>(QStringLiteral("透明标签2"));
    auto* bar = window_.findChild<QProgressBar*>(QStringLiteral("进度条1"));
    ASSERT_TRUE(counter && formula && bar);
    EXPECT_EQ(bar->maximum(), 500);
    QTest::qWait(150);
    EXPECT_TRUE(counter->text().isEmpty());  // nothing rated yet

    // Rate formulas 1 to 7 on this thread, then let the window's timer look.
    snapshot_->play = FindPlay("个位定位");
    snapshot_->draws = History();
    snapshot_->periodsText = "1";
    snapshot_->codesText = "2";
    control_->afterFormula = [this](int formula) {
        if (formula == 7)
            control_->requestStop();
    };
    EXPECT_EQ(RunFormulaSearch(*snapshot_, *control_, 1).rated, 7);
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter->text() == QStringLiteral("007/500"); }, 2000));
    EXPECT_EQ(formula->text(), QStringLiteral("A+7"));
    EXPECT_EQ(bar->value(), 7);
}

TEST_F(ProgressWindowTest, CancelAsksAndStopsOnlyOnYes)
{
    auto* cancel = window_.findChild<QPushButton*>(QStringLiteral("按钮1"));
    ASSERT_TRUE(cancel);
    QSignalSpy stopped(&window_, &SearchProgressWindow::stopConfirmed);

    dialogs_.answer(false);
    cancel->click();
    EXPECT_EQ(dialogs_.shown, (QStringList{QStringLiteral("计划搜索|您确定停止搜索吗！")}));
    EXPECT_FALSE(control_->stopRequested());
    EXPECT_TRUE(window_.isVisible());

    // Closing the window asks the same question.
    dialogs_.answer(true);
    window_.close();
    EXPECT_EQ(dialogs_.shown.size(), 2);
    EXPECT_TRUE(control_->stopRequested());
    EXPECT_EQ(stopped.count(), 1);
    EXPECT_FALSE(window_.isVisible());
}

TEST_F(ProgressWindowTest, ClosesWithoutAQuestionWhenTheSearchEnds)
{
    window_.searchEnded();
    EXPECT_FALSE(window_.isVisible());
    EXPECT_TRUE(dialogs_.shown.isEmpty());
    EXPECT_FALSE(control_->stopRequested());
}

}  // namespace
}  // namespace karovi
