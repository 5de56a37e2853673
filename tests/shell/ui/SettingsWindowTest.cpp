/*
 * Tests the settings window on a WindowTest fixture that supplies the application state, the
 * record database and scripted dialogs. Each test opens a SettingsWindow over the state and
 * database and finds its line edits and start-period combo by object name. It then checks what
 * save() returns, the box it shows, the settings mirror held in the state, and what a freshly
 * opened window reads back. Where the combo's contents matter, the draw list is filled first. A
 * helper reads play fields straight from the database to show that saving leaves them alone, and
 * injected write refusals check that a failed save keeps every old value.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "platform/database/RecordDatabase.h"
#include "shell/ui/AppState.h"
#include "shell/ui/SettingsWindow.h"
#include "support/RefusedWrites.h"
#include "support/ui/WindowTest.h"

namespace karovi {
namespace {

class SettingsWindowTest : public test::WindowTest {
protected:

    // Rows run newest first, from period 180412200 downwards, all with the same digits; a count of
    // 0 empties the list.
    void fillDraws(int count)
    {
        DrawRows rows;
        for (int i = 0; i < count; ++i)
            rows.push_back({std::to_string(180412200 - i), "12345"});
        state().drawList().setRows(std::move(rows));
    }

    static QLineEdit* box(QWidget& window, const char* name)
    {
        return window.findChild<QLineEdit*>(QString::fromUtf8(name));
    }
    static QComboBox* startCombo(QWidget& window) { return window.findChild<QComboBox*>(QStringLiteral("组合框1")); }

    struct PlayFields {
        int periods, codes;
        std::string formula;
        bool operator==(const PlayFields&) const = default;
    };
    // Reads the period count, code count and formula that the given record stores, so they can be
    // compared before and after a settings save.
    PlayFields playFields(int record)
    {
        return db().withRecord(record, [](RecordCursor& c) {
            return PlayFields{c.ReadNumber("期数"), c.ReadNumber("码数"), c.ReadText("应用的公式")};
        });
    }
};

TEST_F(SettingsWindowTest, StartPeriodComboOpensOnTheThirtyFirstNewestOrTheOldest)
{
    const struct {
        int rows;
        int index;
        const char* period;
    } cases[] = {{40, 30, "180412170"}, {12, 11, "180412189"}, {0, -1, ""}};
    for (const auto& c : cases) {
        fillDraws(c.rows);
        SettingsWindow window(state(), db());
        QComboBox* combo = startCombo(window);
        EXPECT_EQ(combo->count(), c.rows);
        EXPECT_EQ(combo->currentIndex(), c.index) << c.rows;
        EXPECT_EQ(combo->currentText(), QString::fromUtf8(c.period)) << c.rows;
        if (c.rows > 0) {
            EXPECT_EQ(combo->itemText(0), QStringLiteral("180412200"));  // newest first
        }
    }
}

TEST_F(SettingsWindowTest, MirrorStartsWithoutBracketsAndFiveStarName)
{
    const SettingsMirror& mirror = state().mirror();
    EXPECT_EQ(mirror.inProgress, "进行中...");
    EXPECT_EQ(mirror.hit, "中了√");
    EXPECT_EQ(mirror.miss, "挂了×");
    EXPECT_EQ(mirror.leftBracket, "");
    EXPECT_EQ(mirror.rightBracket, "");
    EXPECT_EQ(mirror.formulaCount, "500");
    EXPECT_EQ(mirror.groupSendCount, "5");
    EXPECT_EQ(mirror.groupName(PositionGroup::Ge), "个位");
    // The mirror's five-star name starts empty, although the settings box opens showing 五星, as the
    // next test checks.
    EXPECT_EQ(mirror.groupName(PositionGroup::Wu), "");
}

TEST_F(SettingsWindowTest, SaveStoresAppliesAndReopensWithTheSavedTexts)
{
    fillDraws(40);
    const PlayFields play1 = playFields(1);
    const PlayFields play11 = playFields(11);

    int saves = 0;
    bool mirrorSetBeforeRefresh = false;
    {
        SettingsWindow window(state(), db());
        // The saved signal must fire once, and only after the mirror and start period already hold
        // the new values, so a listener that refreshes on it sees them.
        QObject::connect(&window, &SettingsWindow::saved, &window, [&] {
            ++saves;
            mirrorSetBeforeRefresh = state().mirror().hit == "中!" && state().startPeriod() == "180412198";
        });
        EXPECT_EQ(box(window, "编辑框_进行中")->text(), QStringLiteral("进行中..."));
        EXPECT_EQ(box(window, "编辑框_五星参数")->text(), QStringLiteral("五星"));
        box(window, "编辑框_中")->setText(QStringLiteral("中!"));
        box(window, "编辑框_左括号")->clear();
        box(window, "编辑框_公式数")->setText(QStringLiteral("800"));
        box(window, "编辑框_个位参数")->setText(QStringLiteral("个"));
        box(window, "编辑框_五星参数")->setText(QStringLiteral("5星"));
        box(window, "编辑框_前三参数")->setText(QStringLiteral("Q3"));
        // Index 2 is the third newest period, 180412198.
        startCombo(window)->setCurrentIndex(2);
        // The window is destroyed at the end of this block, so the reopened window below can take
        // its texts only from the saved state and database.
        window.findChild<QPushButton*>(QStringLiteral("按钮_保存设置"))->click();
    }
    EXPECT_EQ(m_dialogs.shown, QStringList{QStringLiteral("保存设置|保存成功！")});
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(mirrorSetBeforeRefresh);

    const SettingsMirror& mirror = state().mirror();
    EXPECT_EQ(mirror.hit, "中!");
    EXPECT_EQ(mirror.leftBracket, "");
    EXPECT_EQ(mirror.formulaCount, "800");
    EXPECT_EQ(mirror.groupName(PositionGroup::Ge), "个");
    EXPECT_EQ(mirror.groupName(PositionGroup::Qian3), "Q3");
    EXPECT_EQ(mirror.groupName(PositionGroup::Wu), "5星");
    EXPECT_EQ(state().startPeriod(), "180412198");

    SettingsWindow reopened(state(), db());
    EXPECT_EQ(box(reopened, "编辑框_中")->text(), QStringLiteral("中!"));
    EXPECT_EQ(box(reopened, "编辑框_左括号")->text(), QString());
    EXPECT_EQ(box(reopened, "编辑框_公式数")->text(), QStringLiteral("800"));
    EXPECT_EQ(box(reopened, "编辑框_个位参数")->text(), QStringLiteral("个"));
    EXPECT_EQ(box(reopened, "编辑框_前三参数")->text(), QStringLiteral("Q3"));
    EXPECT_EQ(box(reopened, "编辑框_五星参数")->text(), QStringLiteral("5星"));
    EXPECT_EQ(box(reopened, "编辑框_挂")->text(), QStringLiteral("挂了×"));
    EXPECT_EQ(startCombo(reopened)->currentIndex(), 30);  // 始期 is not stored

    // Each writer touches only its own fields.
    EXPECT_EQ(playFields(1), play1);
    EXPECT_EQ(playFields(11), play11);
}

TEST_F(SettingsWindowTest, ClosingWithoutSavingDropsTheEdits)
{
    {
        SettingsWindow window(state(), db());
        box(window, "编辑框_挂")->setText(QStringLiteral("x"));
    }
    SettingsWindow again(state(), db());
    EXPECT_EQ(box(again, "编辑框_挂")->text(), QStringLiteral("挂了×"));
    EXPECT_TRUE(m_dialogs.shown.isEmpty());
}

TEST_F(SettingsWindowTest, EmptyDrawListSavesAnEmptyStartPeriod)
{
    // A start period set beforehand is replaced by empty text when the combo has nothing to pick.
    state().setStartPeriod("180412100");
    SettingsWindow window(state(), db());
    EXPECT_TRUE(window.save());
    EXPECT_EQ(state().startPeriod(), "");
}

TEST_F(SettingsWindowTest, FailedWriteIsReportedNotCalledSuccess)
{
    SettingsWindow window(state(), db());
    box(window, "编辑框_中")->setText(QStringLiteral("中!"));
    // Closing the database makes the write fail.
    db().Close();
    EXPECT_FALSE(window.save());
    ASSERT_EQ(m_dialogs.shown.size(), 1);
    EXPECT_FALSE(m_dialogs.shown.front().contains(QStringLiteral("保存成功")));
    EXPECT_EQ(state().mirror().hit, "中!");  // in effect for this run all the same
}

TEST_F(SettingsWindowTest, SaveInterruptedBetweenFieldsLeavesEveryOldValue)
{
    // The save writes record 1, then the group names of records 2 to 11: a refusal on record 1's
    // 群发数量 comes after six of its fields, one on record 9 after all of record 1 and more.
    const struct {
        const char* field;
        int record;
    } refusals[] = {{"群发数量", 1}, {"参数", 9}};
    // Each refusal makes the database at the configured path reject writes to one field of one
    // record. Every line edit is then set to 新 and a save is attempted. The reopened window must
    // still show every original text, so neither the fields written before the refusal nor those
    // after it may stick.
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.field);
        test::RefuseWrites(config().databasePath().toStdString(), config().databasePassword().toStdString(),
                           refusal.field, refusal.record);
        m_dialogs.shown.clear();
        SettingsWindow window(state(), db());
        for (QLineEdit* edit : window.findChildren<QLineEdit*>())
            edit->setText(QStringLiteral("新"));
        EXPECT_FALSE(window.save());
        ASSERT_EQ(m_dialogs.shown.size(), 1);
        // The failure box keeps the 保存设置 title and begins with 保存失败！; whatever follows is not
        // checked.
        EXPECT_TRUE(m_dialogs.shown.front().startsWith(QStringLiteral("保存设置|保存失败！"))) << m_dialogs.shown.front().toStdString();

        SettingsWindow reopened(state(), db());
        EXPECT_EQ(box(reopened, "编辑框_进行中")->text(), QStringLiteral("进行中..."));
        EXPECT_EQ(box(reopened, "编辑框_中")->text(), QStringLiteral("中了√"));
        EXPECT_EQ(box(reopened, "编辑框_公式数")->text(), QStringLiteral("500"));
        EXPECT_EQ(box(reopened, "编辑框_群发数量")->text(), QStringLiteral("5"));
        EXPECT_EQ(box(reopened, "编辑框_个位参数")->text(), QStringLiteral("个位"));
        EXPECT_EQ(box(reopened, "编辑框_十位参数")->text(), QStringLiteral("十位"));
        EXPECT_EQ(box(reopened, "编辑框_后三参数")->text(), QStringLiteral("后三"));
        EXPECT_EQ(box(reopened, "编辑框_五星参数")->text(), QStringLiteral("五星"));
    }
}

}  // namespace
}  // namespace karovi
