/*
 * Drives PlanController inside the test main window. SetUp creates the controller over the
 * window's play panels and favourites boxes, gives the shared state three draws and a start
 * period, and sets the brackets. The tests check each play's panel widgets, saving and loading
 * plan settings through the record database, and which combo signal reruns a plan. They also check
 * how ticking the send box changes the favourites, that a full refresh fills the three favourites
 * boxes and emits allPlansRefreshed once, and that requests made while a refresh runs are merged.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "common/PlayTable.h"
#include "plans/ui/PlanController.h"
#include "platform/database/RecordDatabase.h"
#include "shell/ui/AppState.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/PlayPanel.h"
#include "support/RefusedWrites.h"
#include "support/ui/WindowTest.h"

namespace karovi {
namespace {

class PlanPanelsTest : public test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Created after WindowTest::SetUp so the window, state and database already exist; the
        // window is passed as parent.
        m_plans = new PlanController(window().playPanels(), window().favouritesBoxes(), state(), db(), &window());
        // Oldest first: 100 is the base of the first plan, which starts at 101.
        state().drawList().setRows({{"240101102", "12345"}, {"240101101", "12347"}, {"240101100", "00000"}});
        // Plans start at 101, whose draw is 12347; 102 draws 12345, and 103 is not drawn yet.
        state().setStartPeriod("240101101");
        SettingsMirror mirror = state().mirror();
        mirror.leftBracket = "【";
        mirror.rightBracket = "】";
        state().setMirror(mirror);
    }

    PlanController& plans() { return *m_plans; }
    template <class T>
    T* find(const std::string& name) { return window().findChild<T*>(QString::fromStdString(name)); }
    QString box(const char* play) { return find<QPlainTextEdit>(PlanBoxName(*FindPlay(play)))->toPlainText(); }
    QString favourites(FavouritesGroup group) { return window().favouritesBoxes().of(group)->toPlainText(); }

    PlanController* m_plans = nullptr;  // owned by the window
};

TEST_F(PlanPanelsTest, EveryPlayHasItsPanelOnItsPageWithTheStartItems)
{
    for (const Play& play : PlayTable()) {
        SCOPED_TRACE(std::string(play.name));
        auto* periods = find<QComboBox>(PeriodsComboName(play));
        auto* codes = find<QComboBox>(CodesComboName(play));
        auto* rate = find<QComboBox>(RateComboName(play));
        ASSERT_TRUE(periods && codes && rate);
        // Twenty 期数 choices, nine 码数 choices and ten rates. The 码数 combo is disabled when the play
        // fixes its count.
        EXPECT_EQ(periods->count(), 20);
        EXPECT_EQ(periods->currentText(), QStringLiteral("3"));
        EXPECT_EQ(codes->count(), 9);
        EXPECT_EQ(codes->currentIndex(), play.defaultCodeIndex);
        EXPECT_EQ(codes->isEnabled(), !play.codeCountFixed);
        EXPECT_EQ(rate->count(), 10);
        EXPECT_EQ(rate->currentText(), QStringLiteral("95"));
        EXPECT_EQ(find<QPushButton>(RefreshButtonName(play))->text(), QStringLiteral("刷新"));
        EXPECT_EQ(find<QPushButton>(SearchButtonName(play))->text(), QStringLiteral("搜索"));
        EXPECT_EQ(find<QPushButton>(SaveButtonName(play))->text(), QStringLiteral("保存设置"));
        auto* send = find<QCheckBox>(SendBoxName(play));
        ASSERT_NE(send, nullptr);
        EXPECT_FALSE(send->isChecked());
        auto* planBox = find<QPlainTextEdit>(PlanBoxName(play));
        ASSERT_NE(planBox, nullptr);
        // The plan box must sit on the play's own page, and that page must be at play.innerPage of
        // its inner tab widget, captioned with pageCaption.
        EXPECT_TRUE(window().playPage(play)->isAncestorOf(planBox));
        auto* tabs = find<QTabWidget>(std::string(play.innerTab));
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->indexOf(window().playPage(play)), play.innerPage);
        EXPECT_EQ(tabs->tabText(play.innerPage), QString::fromUtf8(play.pageCaption.data(), play.pageCaption.size()));
    }
}

TEST_F(PlanPanelsTest, SaveStoresIndexesAndFormulaAndLoadShowsThemAgain)
{
    const Play& play = *FindPlay("后二定位");
    PlayPanel* panel = plans().panel(play);
    panel->setPeriodsIndex(4);
    panel->setCodesIndex(2);
    plans().applyFormula(play, "A+B*L");
    find<QPushButton>(SaveButtonName(play))->click();
    // m_dialogs records each message shown; here there is only the success message.
    EXPECT_EQ(m_dialogs.shown, QStringList{QStringLiteral("保存设置|保存成功！")});

    db().withRecord(play.number, [](RecordCursor& c) {
        // Indexes are stored rather than texts: index 4 reads back as 期数 5 and index 2 as 码数 3.
        EXPECT_EQ(c.ReadNumber("期数"), 4);
        EXPECT_EQ(c.ReadNumber("码数"), 2);
        EXPECT_EQ(c.ReadText("应用的公式"), "A+B*L");
    });

    panel->setPeriodsIndex(0);
    panel->setCodesIndex(8);
    plans().applyFormula(play, "C");
    // The load undoes the changes made after the save, restoring the combos and the applied
    // formula from the record.
    plans().loadPlanSettings();  // as a draw added by hand has it done
    EXPECT_EQ(find<QComboBox>(PeriodsComboName(play))->currentText(), QStringLiteral("5"));
    EXPECT_EQ(find<QComboBox>(CodesComboName(play))->currentText(), QStringLiteral("3"));
    EXPECT_EQ(plans().appliedFormula(play), "A+B*L");
}

TEST_F(PlanPanelsTest, LoadClampsStoredIndexesAndFillsTheMirror)
{
    const Play& play = *FindPlay("个位定位");
    db().withRecord(1, [](RecordCursor& c) {
        c.WriteField("期数", 25);
        c.WriteField("码数", -1);
        c.WriteField("应用的公式", "123");
        c.WriteField("左括号", "[");
        c.WriteField("右括号", "]");
        c.WriteField("参数", "个");
    });
    plans().loadPlanSettings();
    // Stored 期数 25 is clamped to the last item, 20, while 码数 -1 leaves no item selected.
    EXPECT_EQ(find<QComboBox>(PeriodsComboName(play))->currentText(), QStringLiteral("20"));
    EXPECT_EQ(find<QComboBox>(CodesComboName(play))->currentIndex(), -1);
    // The load also copies the record's brackets and group name into the shared mirror, so the box
    // shows [ ] and 个定位.
    EXPECT_EQ(state().mirror().leftBracket, "[");
    EXPECT_EQ(state().mirror().groupNames[0], "个");
    // No 码数 selected reads as 0: an empty set that never hits.
    EXPECT_EQ(box("个位定位"), QStringLiteral("101-120期:个定位 [] 第[3]期进行中..."));
}

TEST_F(PlanPanelsTest, SaveThatCannotWriteIsReportedAsAFailure)
{
    // Closing the database makes the save's writes fail.
    db().Close();
    find<QPushButton>(SaveButtonName(*FindPlay("个位定位")))->click();
    ASSERT_EQ(m_dialogs.shown.size(), 1);
    EXPECT_FALSE(m_dialogs.shown.front().contains(QStringLiteral("保存成功")));
}

TEST_F(PlanPanelsTest, SaveInterruptedBetweenFieldsLeavesTheOldValues)
{
    // 期数 and 码数 are written before the formula, which the file now refuses.
    const Play& play = *FindPlay("前三跨度");
    // Refuses writes to 应用的公式 in this play's record only.
    test::RefuseWrites(config().databasePath().toStdString(), config().databasePassword().toStdString(), "应用的公式",
                       play.number);
    const auto stored = [&] {
        return db().withRecord(play.number, [](RecordCursor& c) {
            return std::to_string(c.ReadNumber("期数")) + " " + std::to_string(c.ReadNumber("码数")) + " " +
                   c.ReadText("应用的公式");
        });
    };
    const std::string before = stored();
    plans().panel(play)->setPeriodsIndex(7);
    plans().panel(play)->setCodesIndex(5);
    plans().applyFormula(play, "A*B");
    find<QPushButton>(SaveButtonName(play))->click();
    EXPECT_EQ(m_dialogs.shown, QStringList{QStringLiteral("保存设置|保存失败！设置没有写入设置数据库。")});
    // The values written before the refused field did not stay: the record reads as it did before
    // the save.
    EXPECT_EQ(stored(), before);
}

TEST_F(PlanPanelsTest, OnlyTheUsersChoiceOfAComboRerunsThePlan)
{
    const Play& play = *FindPlay("个位定位");
    plans().applyFormula(play, "379");  // set 3 7 9 0 1 with 码数 5: the 7 of 101 hits
    const QString first = box("个位定位");
    // The plan box widget shows \n between lines. With the default 3 periods, 101 hits; the plan
    // from 102 then misses 102 with 5 and waits at its second period.
    EXPECT_EQ(first, QStringLiteral("101-103期:个位定位 【01379】 101期:12347(7) 第[1]期中了√\n"
                                    "102-104期:个位定位 【01379】 第[2]期进行中..."));

    auto* periods = find<QComboBox>(PeriodsComboName(play));
    periods->setCurrentIndex(0);  // from code: no rerun
    EXPECT_EQ(box("个位定位"), first);

    emit periods->activated(0);  // the user's choice
    // With one period, 101 hits, 102 misses with 5 and 103 waits.
    EXPECT_EQ(box("个位定位"), QStringLiteral("101-101期:个位定位 【01379】 101期:12347(7) 第[1]期中了√\n"
                                              "102-102期:个位定位 【01379】 102期:12345(5) 第[1]期挂了×\n"
                                              "103-103期:个位定位 【01379】 第[1]期进行中..."));
}

TEST_F(PlanPanelsTest, TickingThenUntickingLeavesThePlayOutOfTheFavourites)
{
    const Play& play = *FindPlay("后二定位");
    plans().applyFormula(play, "379");
    auto* send = find<QCheckBox>(SendBoxName(play));

    // The first click ticks the box; the waits let queued work finish before the favourites are
    // read.
    send->click();
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(favourites(FavouritesGroup::TwoStar).contains(QStringLiteral("后二定位")));

    // Three more clicks leave the box unticked, so neither group may hold anything from this play.
    send->click();
    send->click();
    send->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(favourites(FavouritesGroup::TwoStar), QString());
    EXPECT_EQ(favourites(FavouritesGroup::Position), QString());
}

TEST_F(PlanPanelsTest, FullRefreshFillsTheThreeFavouritesBoxesAndEndsWithTheSendHook)
{
    for (const char* name : {"个位定位", "五星定位", "后二胆码", "前二大小", "前三合尾"}) {
        const Play& play = *FindPlay(name);
        plans().applyFormula(play, "379");
        // setChecked ticks from code; the favourites are read only after the full refresh.
        find<QCheckBox>(SendBoxName(play))->setChecked(true);
    }
    SettingsMirror mirror = state().mirror();
    // One line per ticked play, so each group shows only the running lines.
    mirror.groupSendCount = "1";
    state().setMirror(mirror);
    QSignalSpy sent(&plans(), &PlanController::allPlansRefreshed);

    plans().refreshAllPlans();  // as the settings window's save has it done
    EXPECT_EQ(sent.count(), 1);
    // 五星 has no display name before the settings are loaded.
    EXPECT_EQ(favourites(FavouritesGroup::Position),
              QStringLiteral("102-104期:个位定位 【01379】 第[2]期进行中...\n\n"
                             "103-105期:定位 【01379】 第[1]期进行中...\n\n"));
    EXPECT_EQ(favourites(FavouritesGroup::TwoStar),
              QStringLiteral("102-104期:后二胆码 【379】 第[2]期进行中...\n\n"
                             "101-103期:前二大小 【小大】 第[3]期进行中...\n\n"));
    EXPECT_EQ(favourites(FavouritesGroup::ThreeStar),
              QStringLiteral("101-103期:前三合尾 【01234579】 第[3]期进行中...\n\n"));
    // The model keeps the canonical line breaks.
    EXPECT_EQ(state().favourites().of(FavouritesGroup::ThreeStar),
              "101-103期:前三合尾 【01234579】 第[3]期进行中...\r\n\r\n");
}

TEST_F(PlanPanelsTest, RequestsDuringARunAreMergedWithoutLosingTheGroupSend)
{
    const Play& play = *FindPlay("个位定位");
    // 期数 index 6 is stored so that the reload can be seen: it shows as 7.
    db().withRecord(play.number, [](RecordCursor& c) { c.WriteField("期数", 6); });
    QSignalSpy sent(&plans(), &PlanController::allPlansRefreshed);
    // A part that answers the published favourites by asking for a full refresh and a reload.
    bool asked = false;
    // The handler runs while refreshFavourites is publishing; asked lets it make its requests only
    // once, so the refresh it starts does not ask again.
    QObject::connect(&state(), &AppState::favouritesChanged, &plans(), [&] {
        if (asked)
            return;
        asked = true;
        plans().refreshAllPlans();
        plans().loadPlanSettings();
    });

    // Only the favourites are asked for here; the full refresh and the load both come from the
    // handler while this call runs.
    plans().refreshFavourites();
    EXPECT_EQ(sent.count(), 1);  // the refresh asked for still ends with the group send
    EXPECT_EQ(find<QComboBox>(PeriodsComboName(play))->currentText(), QStringLiteral("7"));  // and the load ran
}

}  // namespace
}  // namespace karovi
