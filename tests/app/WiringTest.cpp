#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/Application.h"
#include "common/PlayTable.h"
#include "plans/ui/PlanController.h"
#include "platform/database/RecordDatabase.h"
#include "platform/ui/ProgramModule.h"
#include "shell/ui/DrawListPanel.h"
#include "shell/ui/LotteryWindow.h"
#include "shell/ui/ShellController.h"
#include "support/ui/ClipRecorder.h"
#include "support/ui/ProgramTest.h"

namespace karovi {
namespace {

// What the parts of the program do for each other, as src/app connects them.
class WiringTest : public test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        window().show();
    }

    template <class T>
    static T* find(const QWidget* parent, const char* name)
    {
        return parent->findChild<T*>(QString::fromUtf8(name));
    }
    QString planBox(const char* play)
    {
        return find<QPlainTextEdit>(&window(), PlanBoxName(*FindPlay(play)).c_str())->toPlainText();
    }
    // Runs `inside` on the modal window the action opens, then closes that window.
    template <class Inside>
    static void inModal(Inside inside, const std::function<void()>& action)
    {
        QTimer::singleShot(0, [inside] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            inside(modal);
            modal->close();
        });
        action();
    }
    // 添加号码 in the draw column: the period and 35728, confirmed.
    void addByHand(const char* period)
    {
        m_dialogs.answer(true);
        inModal(
            [period](QWidget* modal) {
                find<QLineEdit>(modal, "编辑框1")->setText(QString::fromUtf8(period));
                find<QLineEdit>(modal, "编辑框2")->setText(QStringLiteral("35728"));
                find<QPushButton>(modal, "按钮1")->click();
            },
            [this] { find<QPushButton>(&window(), "按钮_添加")->click(); });
    }
};

TEST_F(WiringTest, ToolbarExitClosesTheDatabaseWithoutASecondQuestion)
{
    ASSERT_TRUE(db().isOpen());
    m_dialogs.answer(false);
    window().onToolbarButton(18);
    EXPECT_TRUE(window().isVisible());
    EXPECT_TRUE(db().isOpen());

    m_dialogs.answer(true);
    window().onToolbarButton(18);
    EXPECT_FALSE(window().isVisible());
    EXPECT_FALSE(db().isOpen());
    EXPECT_EQ(m_dialogs.shown.size(), 2);
    EXPECT_EQ(m_dialogs.shown.last(), QStringLiteral("退出程序|您确定退出程序？"));
}

TEST_F(WiringTest, WindowsWithoutAnOwnerCloseWithTheMainWindow)
{
    QWidget unowned;
    unowned.setWindowTitle(QStringLiteral("Karovi-倍投计算器"));
    unowned.show();
    m_dialogs.answer(true);
    window().close();
    EXPECT_FALSE(window().isVisible());
    EXPECT_FALSE(unowned.isVisible());
}

TEST_F(WiringTest, ANewVersionThatHasStartedEndsTheProgramWithoutTheCloseQuestion)
{
    m_dialogs.answer(false);  // a close question would be answered No and keep this version running
    emit program().shell().newVersionStarted();
    EXPECT_FALSE(window().isVisible());
    EXPECT_TRUE(m_dialogs.shown.isEmpty());
}

TEST_F(WiringTest, ToolbarOpensTheLotteryChoiceOwnedByTheMainWindow)
{
    window().onToolbarButton(0);
    LotteryWindow* chooser = program().shell().drawPanel().lotteryWindow();
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(chooser->parentWidget(), &window());
}

TEST_F(WiringTest, ToolbarOpensTheModalSettingsWindow)
{
    QString caption;
    Qt::WindowModality modality = Qt::NonModal;
    QPoint place;
    inModal(
        [&](QWidget* modal) {
            caption = modal->windowTitle();
            modality = modal->windowModality();
            place = modal->frameGeometry().topLeft();
        },
        [this] { window().onToolbarButton(2); });
    EXPECT_EQ(caption, QStringLiteral("系统设置"));
    EXPECT_EQ(modality, Qt::ApplicationModal);
    EXPECT_EQ(place, QPoint(50, 50));  // its own place on the screen, wherever the main window is
}

TEST_F(WiringTest, SavedSettingsRebuildEveryPlanBeforeTheSaveReports)
{
    state().drawList().setRows({{"240101102", "12345"}, {"240101101", "12347"}, {"240101100", "00000"}});
    program().plans().applyFormula(*FindPlay("个位定位"), "379");
    QStringList shownAtRefresh{QStringLiteral("no refresh")};
    QObject::connect(&program().plans(), &PlanController::allPlansRefreshed, &window(),
                     [&] { shownAtRefresh = m_dialogs.shown; });

    inModal(
        [](QWidget* modal) {
            find<QLineEdit>(modal, "编辑框_进行中")->setText(QStringLiteral("等开"));
            find<QPushButton>(modal, "按钮_保存设置")->click();
        },
        [this] { window().onToolbarButton(2); });
    EXPECT_EQ(shownAtRefresh, QStringList());
    EXPECT_EQ(m_dialogs.shown, QStringList{QStringLiteral("保存设置|保存成功！")});
    EXPECT_TRUE(planBox("个位定位").endsWith(QStringLiteral("等开")));
}

TEST_F(WiringTest, ADrawAddedByHandReloadsThePlanSettingsAndIsSpokenOnlyWithVoiceOn)
{
    test::ClipRecorder recorder;
    state().drawList().setRows({{"180412120", "11111"}, {"180412119", "22222"}});
    auto* periods = find<QComboBox>(&window(), PeriodsComboName(*FindPlay("个位定位")).c_str());

    db().withRecord(1, [](RecordCursor& c) { c.WriteField("期数", 6); });
    addByHand("180412121");
    EXPECT_EQ(periods->currentText(), QStringLiteral("7"));
    QTRY_COMPARE_WITH_TIMEOUT(recorder.clips.size(), 6u, 5000);

    // 语音 off: nothing is spoken, and the plans follow all the same.
    recorder.clear();
    find<QCheckBox>(&window(), "选择框_报号")->click();
    db().withRecord(1, [](RecordCursor& c) { c.WriteField("期数", 9); });
    addByHand("180412122");
    EXPECT_EQ(state().drawList().period(0), "180412122");
    EXPECT_EQ(periods->currentText(), QStringLiteral("10"));
    QTest::qWait(100);
    EXPECT_TRUE(recorder.clips.empty());
}

// Without the sound output (its libraries not installed) the first draw that cannot be spoken
// says what is missing and which package gives it, once; with 语音 off there is nothing to say.
TEST_F(WiringTest, ADrawThatCannotBeSpokenSaysOnceWhatToInstall)
{
    CarryModuleFile(QStringLiteral("karovi_sound"), QStringLiteral(KAROVI_UNLOADABLE_MODULE));
    const auto voiceNotices = [this] {
        QStringList notices;
        for (const QString& shown : m_dialogs.shown)
            if (shown.startsWith(QStringLiteral("语音|")))
                notices << shown;
        return notices;
    };
    auto* voice = find<QCheckBox>(&window(), "选择框_报号");
    voice->click();
    addByHand("180412120");
    QTest::qWait(50);
    EXPECT_TRUE(voiceNotices().isEmpty());

    voice->click();
    addByHand("180412121");
    QTRY_COMPARE_WITH_TIMEOUT(voiceNotices().size(), 1, 5000);
    EXPECT_TRUE(voiceNotices().at(0).startsWith(QStringLiteral(
        "语音|无法播报开奖号码：声音模块需要 Qt Multimedia，但它无法加载。请安装软件包 libqt6multimedia6。\n（")))
        << voiceNotices().at(0).toStdString();
    EXPECT_TRUE(voiceNotices().at(0).contains(QStringLiteral("libkarovi_test_absent.so")));

    addByHand("180412122");
    QTest::qWait(50);
    EXPECT_EQ(voiceNotices().size(), 1);
}

// karovi.ini names no result page (the default): draws come by hand only, and 手动更新 keeps them.
TEST_F(WiringTest, WithoutAResultPageManualUpdateKeepsAHandEnteredDrawAndTheWindowSaysWhy)
{
    addByHand("180412121");
    ASSERT_EQ(state().drawList().count(), 1);

    find<QPushButton>(&window(), "按钮_更新")->click();
    QTest::qWait(50);
    EXPECT_EQ(state().drawList().period(0), "180412121");
    EXPECT_EQ(window().statusPart(MainWindow::StatusPart::Banner)->text(),
              QStringLiteral("未设开奖来源：[sources] chongqing1"));
    EXPECT_TRUE(window().statusPart(MainWindow::StatusPart::Banner)->toolTip().contains(QStringLiteral("karovi.ini")));
    EXPECT_EQ(window().statusPart(MainWindow::StatusPart::NewestPeriod)->text(), QStringLiteral("180412121"));
}

}  // namespace
}  // namespace karovi
