/*
 * Drives a shown ThreeStarFilterWindow through its child widgets, found by object name. Tests tick
 * boxes, click digit labels and buttons, type into list boxes and send focus-out events, then read
 * result texts and labels. A run finishes later, so tests poll running() while events are
 * processed until its result arrives. ScriptedDialogs records each message box as "title|text" and
 * supplies the path the open dialog returns, so notices and file loading are checked without real
 * dialogs.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>

#include "common/NumberList.h"
#include "support/ui/RefusedListFiles.h"
#include "support/ui/ScriptedDialogs.h"
#include "tools3/ui/DigitLabel.h"
#include "tools3/ui/ThreeStarControls.h"
#include "tools3/ui/ThreeStarFilterWindow.h"

namespace karovi {
namespace {

class ThreeStarFilterWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fresh window for each test, shown so that visibility checks such as the progress bar's
        // are meaningful.
        m_window = std::make_unique<ThreeStarFilterWindow>();
        m_window->show();
    }

    template <typename T = QWidget>
    T* child(const char* name) const
    {
        // The name is looked up as UTF-8 so the Chinese object names match. A missing child
        // records a failure naming it, and the null result is returned as found.
        T* found = m_window->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    template <typename T = QWidget>
    T* child(const std::string& name) const
    {
        return child<T>(name.c_str());
    }

    void click(const char* button) { child<QPushButton>(button)->click(); }
    void tick(const char* box) { child<QCheckBox>(box)->setChecked(true); }
    // A real left click, so the label's own mouse handling toggles the pick.
    void press(DigitRow row, int digit) { QTest::mouseClick(child<DigitLabel>(DigitLabelName(row, digit)), Qt::LeftButton); }
    void type(const char* box, const QString& text) { child<QPlainTextEdit>(box)->setPlainText(text); }
    void leave(const char* box, Qt::FocusReason reason = Qt::TabFocusReason)
    {
        // A synthetic focus-out with a chosen reason triggers the box's cleanup without moving
        // real focus.
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(child<QPlainTextEdit>(box), &out);
    }
    QString text(const char* box) const { return child<QPlainTextEdit>(box)->toPlainText(); }
    QString label(const char* name) const { return child<QLabel>(name)->text(); }

    bool waitForRun() const
    {
        // qWaitFor keeps processing events while it polls, so the run's result can be delivered.
        // It returns false after 10 seconds, which fails the caller's assertion.
        return QTest::qWaitFor([this] { return !m_window->running(); }, 10000);
    }
    // Starts a run with 缩水 and waits for its result.
    void filter()
    {
        click("按钮3");
        // ASSERT inside a helper returns only from this function, not from the calling test.
        ASSERT_TRUE(waitForRun());
    }
    int resultCount() const
    {
        const QString result = text("编辑框结果");
        // An empty text needs its own case because splitting it gives one empty item. Results are
        // single-space separated, so "135 234" counts 2.
        return result.isEmpty() ? 0 : static_cast<int>(result.split(QLatin1Char(' ')).size());
    }

    // Declared before m_window, so it is built first and destroyed after the window, since members
    // go in reverse order.
    test::ScriptedDialogs m_dialogs;
    std::unique_ptr<ThreeStarFilterWindow> m_window;
};

TEST_F(ThreeStarFilterWindowTest, OpensWithTheFormsControlsInTheirFirstState)
{
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Karovi-三星缩水工具  "));
    // The designed size; wider only where the font needs the room for the longest count texts.
    EXPECT_EQ(m_window->size(), QSize(std::max(810, m_window->minimumSizeHint().width()), 499));

    auto* tabs = child<QTabWidget>("高级选择夹1");
    ASSERT_EQ(tabs->count(), 4);
    const char* pages[] = {"基本组建", "常规设置", "更多设置", "号码交集"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(tabs->tabText(i), QString::fromUtf8(pages[i]));

    // Fifty red digit labels, none picked.
    for (int row = 0; row < kDigitRowCount; ++row) {
        for (int digit = 0; digit < 10; ++digit) {
            auto* digitLabel = child<DigitLabel>(DigitLabelName(static_cast<DigitRow>(row), digit));
            EXPECT_EQ(digitLabel->text(), QString::number(digit));
            // rgb() carries alpha in its top byte, so masking with 0xFFFFFF compares only the
            // colour.
            EXPECT_EQ(digitLabel->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF, DigitLabel::kUnpicked);
        }
    }
    // Every check box of the tables, unticked, with its caption; the pair boxes 32 by 18.
    int boxes = 0;
    for (const ThreeStarCheckGroup& group : ThreeStarCheckGroups()) {
        EXPECT_EQ(child<QWidget>(group.name)->property("title").toString(), QString::fromStdString(group.caption));
        for (const ThreeStarCheckBox& spec : group.boxes) {
            auto* box = child<QCheckBox>(spec.name);
            EXPECT_EQ(box->text(), QString::fromStdString(spec.caption)) << spec.name;
            EXPECT_FALSE(box->isChecked()) << spec.name;
            ++boxes;
        }
    }
    // The group sizes add up to 200, the same tick-box count the controls table test expects.
    EXPECT_EQ(boxes, 5 + 4 + 10 + 10 + 28 + 6 + 55 + 8 + 8 + 3 * 13 + 27);
    EXPECT_EQ(child<QCheckBox>("选择框65")->text(), QStringLiteral("27"));
    EXPECT_EQ(child<QCheckBox>("选择框111")->text(), QStringLiteral("双双双"));
    EXPECT_EQ(child<QCheckBox>("选择框55")->text(), QStringLiteral("99"));
    EXPECT_GE(child<QCheckBox>("选择框55")->width(), 32);
    EXPECT_GE(child<QCheckBox>("选择框55")->height(), 18);
    EXPECT_EQ(child<QCheckBox>("选择框_三星路012")->text(), QStringLiteral("012"));

    EXPECT_EQ(text("编辑框结果"), QStringLiteral("*"));
    EXPECT_FALSE(child<QCheckBox>("选择框_大底")->isChecked());
    EXPECT_FALSE(child<QPushButton>("按钮大底浏览")->isEnabled());
    auto* bar = child<QProgressBar>("进度条1");
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 140);
    EXPECT_EQ(bar->value(), 0);
    // Hidden although the window is shown; the bar only appears during a run.
    EXPECT_FALSE(bar->isVisible());

    // The pair boxes are empty; "*" is only their placeholder.
    const char* combos[][3] = {{"组合框1", "百 十", "编辑框21"}, {"组合框2", "百 个", "编辑框22"}, {"组合框3", "十 个", "编辑框23"}};
    for (const auto& row : combos) {
        auto* combo = child<QComboBox>(row[0]);
        // Index −1 means no pair is chosen, so the placeholder shows. 06 and 66 are absent from
        // all three lists.
        EXPECT_EQ(combo->currentIndex(), -1);
        EXPECT_EQ(combo->placeholderText(), QString::fromUtf8(row[1]));
        EXPECT_EQ(combo->count(), 98);
        EXPECT_EQ(combo->findText(QStringLiteral("06")), -1);
        EXPECT_EQ(combo->findText(QStringLiteral("66")), -1);
        auto* box = child<QLineEdit>(row[2]);
        EXPECT_TRUE(box->text().isEmpty());
        EXPECT_EQ(box->placeholderText(), QStringLiteral("*"));
    }
}

TEST_F(ThreeStarFilterWindowTest, DigitLabelsShowTheSelectionAndTheClearButtonsResetIt)
{
    const auto colour = [this](DigitRow row, int digit) {
        return child<DigitLabel>(DigitLabelName(row, digit))->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF;
    };
    press(DigitRow::BankerTwo, 3);
    // A press must change both the digits() model and the label colour, and a second press toggles
    // both back.
    EXPECT_TRUE(m_window->digits().picked(DigitRow::BankerTwo, 3));
    EXPECT_EQ(colour(DigitRow::BankerTwo, 3), DigitLabel::kPicked);
    press(DigitRow::BankerTwo, 3);
    EXPECT_FALSE(m_window->digits().picked(DigitRow::BankerTwo, 3));
    EXPECT_EQ(colour(DigitRow::BankerTwo, 3), DigitLabel::kUnpicked);

    // 胆码组1's 清 unpicks its digits and unticks its five boxes, 选择框60 included; the other
    // rows keep their picks.
    press(DigitRow::BankerOne, 1);
    press(DigitRow::BankerOne, 9);
    press(DigitRow::Ge, 4);
    for (const char* box : {"选择框56", "选择框57", "选择框58", "选择框59", "选择框60", "选择框61"})
        tick(box);
    // 选择框61 stays ticked afterwards, showing that this button's reach ends at 选择框60.
    click("按钮_胆码清");
    EXPECT_EQ(m_window->digits().row(DigitRow::BankerOne), DigitChoice{});
    EXPECT_EQ(colour(DigitRow::BankerOne, 1), DigitLabel::kUnpicked);
    for (const char* box : {"选择框56", "选择框57", "选择框58", "选择框59", "选择框60"})
        EXPECT_FALSE(child<QCheckBox>(box)->isChecked()) << box;
    EXPECT_TRUE(child<QCheckBox>("选择框61")->isChecked());
    EXPECT_TRUE(m_window->digits().picked(DigitRow::Ge, 4));

    click("按钮_个位清");
    EXPECT_EQ(colour(DigitRow::Ge, 4), DigitLabel::kUnpicked);
    EXPECT_FALSE(m_window->digits().picked(DigitRow::Ge, 4));

    tick("三星合尾3");
    tick("选择框93");
    tick("选择框125");
    click("按钮_三星合尾清");
    click("按钮_三星跨度清");
    click("按钮_混合清");
    for (const char* box : {"三星合尾3", "选择框93", "选择框125"})
        EXPECT_FALSE(child<QCheckBox>(box)->isChecked()) << box;
}

TEST_F(ThreeStarFilterWindowTest, PairCombosAppendTheirPairAndACommaAndTheClearButtonEmptiesThem)
{
    auto* combo = child<QComboBox>("组合框1");
    const auto choose = [combo](const char* pair) {
        const int index = combo->findText(QString::fromUtf8(pair));
        combo->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, the signal the window appends on, so it is
        // emitted by hand. Choosing 35 twice appends it twice.
        emit combo->activated(index);
    };
    choose("12");
    choose("35");
    choose("35");
    EXPECT_EQ(child<QLineEdit>("编辑框21")->text(), QStringLiteral("12,35,35,"));

    child<QLineEdit>("编辑框23")->setText(QStringLiteral("66,"));
    // 按钮5 empties all three pair boxes and resets the combos, whose placeholder then ends in 位,
    // unlike at opening.
    click("按钮5");
    const char* cleared[][2] = {{"组合框1", "百 十 位"}, {"组合框2", "百 个 位"}, {"组合框3", "十 个 位"}};
    for (const auto& row : cleared) {
        EXPECT_EQ(child<QComboBox>(row[0])->currentIndex(), -1);
        EXPECT_EQ(child<QComboBox>(row[0])->placeholderText(), QString::fromUtf8(row[1]));
    }
    for (const char* box : {"编辑框21", "编辑框22", "编辑框23"})
        EXPECT_TRUE(child<QLineEdit>(box)->text().isEmpty()) << box;
    // After clearing, appending starts from an empty box again.
    choose("07");
    EXPECT_EQ(child<QLineEdit>("编辑框21")->text(), QStringLiteral("07,"));
}

TEST_F(ThreeStarFilterWindowTest, ARunShowsTheRemainingNumbersTheirSummaryAndTheProgress)
{
    // Nothing chosen: all 1,000 numbers.
    auto* bar = child<QProgressBar>("进度条1");
    // Records every valueChanged so the whole sequence of positions can be compared after the run.
    QSignalSpy positions(bar, &QProgressBar::valueChanged);
    click("按钮3");
    EXPECT_FALSE(child<QPushButton>("按钮3")->isEnabled());
    EXPECT_EQ(text("编辑框结果"), QStringLiteral("缩水中...请稍后..."));
    EXPECT_TRUE(label("标签15").isEmpty());
    EXPECT_TRUE(bar->isVisible());
    ASSERT_TRUE(waitForRun());
    EXPECT_EQ(resultCount(), 1000);
    EXPECT_TRUE(text("编辑框结果").startsWith(QStringLiteral("000 001 ")));
    EXPECT_TRUE(text("编辑框结果").endsWith(QStringLiteral(" 998 999")));
    // 1000 numbers at 2 each gives the 2000 in the summary.
    EXPECT_EQ(label("标签15"), QStringLiteral(" 共计直选：1000注     共需投资2000元"));
    EXPECT_TRUE(child<QPushButton>("按钮3")->isEnabled());
    EXPECT_FALSE(bar->isVisible());
    QList<int> seen;
    for (const QList<QVariant>& signal : positions)
        seen << signal.at(0).toInt();
    // The bar steps by 10 up to 120 and then jumps to 140, its maximum.
    EXPECT_EQ(seen, (QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 140}));

    // A 大底 of the user's own, 胆码 1 2 3 of which two or three, sum tail 6 and the pair 12.
    tick("选择框_大底");
    // Spaces, commas, tabs and new lines all separate items in the typed 大底.
    type("编辑框结果1", QStringLiteral("123 456 789\n112,234 567\t890 135"));
    for (int digit : {1, 2, 3})
        press(DigitRow::BankerOne, digit);
    tick("选择框58");
    tick("选择框59");
    tick("三星合尾6");
    tick("选择框12");
    positions.clear();
    filter();
    // Trace: of the eight 大底 numbers, bankers 1 2 3 with two or three present keep 112 123 135
    // 234. Sum tail 6 drops 123 (1+2+3 = 6), and the pair 12 drops 112, leaving 135 and 234.
    EXPECT_EQ(text("编辑框结果"), QStringLiteral("135 234"));
    EXPECT_EQ(label("标签15"), QStringLiteral(" 共计直选：2注     共需投资4元"));
    // The 大底 box was read as its focus loss reads it.
    EXPECT_EQ(text("编辑框结果1"), QStringLiteral("112 123 135 234 456 567 789 890 "));
    EXPECT_EQ(label("标签24"), QStringLiteral("一共输入了:8注!"));
    // The second run's bar starts where the first ended.
    ASSERT_FALSE(positions.isEmpty());
    EXPECT_EQ(positions.first().at(0).toInt(), 10);
}

TEST_F(ThreeStarFilterWindowTest, EachControlReachesItsStage)
{
    // On the 1,000 numbers: what one control alone leaves.
    const struct {
        // The expected counts follow from counting. Sum 13 occurs 75 times (925 left). Sum tail 0
        // covers sums 0, 10 and 20, with 1 + 63 + 36 = 100 numbers (900). Pair 00 hits the 28
        // numbers with at least two zeros (972). 小小小 and 双双双 each take 5 × 5 × 5 = 125 (875).
        const char* control;
        int left;
    } cases[] = {
        {"选择框65", 999},           // 杀和值 27
        {"选择框79", 925},           // 杀和值 13
        {"选择框93", 990},           // span 0
        {"三星合尾0", 900},
        {"选择框119", 936},          // 000路
        {"选择框124", 720},          // 组 三
        {"选择框1", 972},            // pair 00
        {"选择框107", 875},          // 小小小
        {"选择框111", 875},          // 双双双
        {"选择框_三星路012", 964},   // 4 × 3 × 3 go
    };
    // Each control is unticked after its run, so the next case starts from all 1000 numbers again.
    for (const auto& c : cases) {
        tick(c.control);
        filter();
        EXPECT_EQ(resultCount(), c.left) << c.control;
        child<QCheckBox>(c.control)->setChecked(false);
    }

    // Typed boxes and the digit rows.
    const auto runWith = [this](const char* box, const char* typed) {
        // The box is set and cleared around one run, so each typed case acts alone on the 1000
        // numbers.
        child<QLineEdit>(box)->setText(QString::fromUtf8(typed));
        filter();
        child<QLineEdit>(box)->clear();
        return resultCount();
    };
    // 百十差 0 removes the 100 numbers whose 百 and 十 digits are equal. "12,34," removes the ten
    // numbers for each of the two pairs, leaving 980.
    EXPECT_EQ(runWith("编辑框9", "0"), 900);        // 百十差 0
    EXPECT_EQ(runWith("编辑框13", "2"), 1000 - 198);  // 位差总值 2
    EXPECT_EQ(runWith("编辑框21", "12,34,"), 980);
    EXPECT_EQ(runWith("编辑框23", "*12,34,"), 1000);  // the "*" moves every pair off its slot
    press(DigitRow::Shi, 3);
    filter();
    // Picking a single 十 digit removes the 100 numbers that have it.
    EXPECT_EQ(resultCount(), 900);
    click("按钮_十位清");

    // The junk compound needs all three boxes.
    child<QLineEdit>("编辑框16")->setText(QStringLiteral("12"));
    child<QLineEdit>("编辑框17")->setText(QStringLiteral("3"));
    filter();
    EXPECT_EQ(resultCount(), 1000);
    child<QLineEdit>("编辑框18")->setText(QStringLiteral("4,5"));
    filter();
    // Only once 编辑框18 is filled does the compound act, taking 4 numbers, 134 among them.
    EXPECT_EQ(resultCount(), 996);
    EXPECT_FALSE(text("编辑框结果").contains(QStringLiteral("134")));
    click("按钮6");
    for (const char* box : {"编辑框16", "编辑框17", "编辑框18"})
        EXPECT_TRUE(child<QLineEdit>(box)->text().isEmpty()) << box;

    // 合数 百十与百个: only 0 ticked, 必出2个 keeps the ten numbers whose two 合数 end in 0.
    tick("选择框_百十与百个合数0");
    tick("选择框_百十与百个合数出2个");
    filter();
    // Both 合数 end in 0 only when the 十 and 个 digits each equal (10 − 百) mod 10. So each 百 digit
    // fixes one number: 0 gives 000 and 1 gives 199.
    EXPECT_EQ(text("编辑框结果"), QStringLiteral("000 199 288 377 466 555 644 733 822 911"));
}

TEST_F(ThreeStarFilterWindowTest, ARunKeepsTheSettingsOfItsClickAndRefusesASecondClick)
{
    tick("选择框93");  // span 0: 990 numbers
    click("按钮3");
    // Everything changed before the run's result is shown belongs to the next run.
    child<QCheckBox>("选择框93")->setChecked(false);
    tick("选择框124");
    press(DigitRow::Bai, 0);
    // A start while a run is going is refused, so only one result arrives.
    m_window->startFilter();
    ASSERT_TRUE(waitForRun());
    // 990 is the span-0 result from the settings at the time of the click.
    EXPECT_EQ(resultCount(), 990);
    EXPECT_EQ(label("标签15"), QStringLiteral(" 共计直选：990注     共需投资1980元"));
    QTest::qWait(50);
    EXPECT_EQ(resultCount(), 990);  // no second result arrives

    filter();
    EXPECT_EQ(resultCount(), 648);  // 720 组六, less the 72 with 百 digit 0
}

TEST_F(ThreeStarFilterWindowTest, ClosingDuringARunDropsTheResult)
{
    // The fixture's window is dropped so that only the window opened here exists.
    m_window.reset();
    QPointer<ThreeStarFilterWindow> window = OpenThreeStarFilterWindow(nullptr);
    ASSERT_TRUE(window);
    // With WA_DeleteOnClose, close() deletes the window, and the QPointer turns null when that
    // happens.
    EXPECT_TRUE(window->testAttribute(Qt::WA_DeleteOnClose));
    window->startFilter();
    window->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 5000));
    QTest::qWait(20);  // a result posted before the close goes nowhere

    // Destroying the window straight after the click stops the run between two stages.
    for (int i = 0; i < 20; ++i) {
        // Each window is destroyed right after startFilter, twenty times over. The final wait lets
        // any late result arrive with no window left.
        ThreeStarFilterWindow another;
        another.startFilter();
    }
    QTest::qWait(20);
}

TEST_F(ThreeStarFilterWindowTest, ListOperationsShowTheirResultAndCount)
{
    const struct {
        const char* a;
        const char* b;
        const char* operation;
        const char* result;
        int count;
    } cases[] = {
        {"001 002 003 ", "002 004 ", "按钮9", "001 002 003 004 ", 4},
        {"001 002 003 ", "002 004 ", "按钮10", "002 ", 1},
        {"001 002 003 ", "002 004 ", "按钮8", "004 ", 1},
        {"001 002 003 ", "002 004 ", "A排除B", "001 003 ", 2},
        {"", "002 004 ", "按钮9", "002 004 ", 2},
        {"", "002 004 ", "按钮10", "", 0},
        {"", "002 004 ", "按钮8", "002 004 ", 2},  // nothing taken away leaves B
        {"", "002 004 ", "A排除B", "", 0},
        {"002 004 ", "002 004 ", "A排除B", "", 0},
        {"", "", "按钮9", "", 0},
        // The operation cleans its inputs itself.
        {"456,123, 456", "123 999", "按钮10", "123 ", 1},
    };
    // 按钮9 gives the union, 按钮10 the common numbers, 按钮8 the numbers of B not in A, and A排除B those
    // of A not in B. Each result is sorted and counted in 标签15.
    for (const auto& c : cases) {
        type("编辑框_A", QString::fromUtf8(c.a));
        type("编辑框_B", QString::fromUtf8(c.b));
        click(c.operation);
        EXPECT_EQ(text("编辑框结果"), QString::fromUtf8(c.result)) << c.operation << " " << c.a;
        EXPECT_EQ(label("标签15"), QStringLiteral("交集后剩余:%1注！").arg(c.count)) << c.operation << " " << c.a;
    }
    // The last case's inputs stay rewritten in clean form, sorted, without the repeated 456, each
    // counted as 2.
    EXPECT_EQ(text("编辑框_A"), QStringLiteral("123 456 "));
    EXPECT_EQ(label("标签19"), QStringLiteral("一共输入了:2注!"));
    EXPECT_EQ(text("编辑框_B"), QStringLiteral("123 999 "));
    EXPECT_EQ(label("标签23"), QStringLiteral("一共输入了:2注!"));

    // AB全清 empties both lists and leaves their counts.
    click("按钮AB全清");
    // 标签19 keeps its count of 2 though its box is now empty.
    EXPECT_TRUE(text("编辑框_A").isEmpty());
    EXPECT_TRUE(text("编辑框_B").isEmpty());
    EXPECT_EQ(label("标签19"), QStringLiteral("一共输入了:2注!"));
}

TEST_F(ThreeStarFilterWindowTest, PrizeCheckTellsAWinANoWinAndAnEntryThatIsNotThreeDigits)
{
    const struct {
        const char* result;
        const char* drawn;
        const char* message;
    } cases[] = {
        {"*", "123", "提示|很遗憾，未找到开奖号码!"},  // the result box as the window opens
        {"012 345", "345", "提示|恭喜你，中大奖了!"},
        {"012 345", " 012\n", "提示|恭喜你，中大奖了!"},
        {"012 345", "123", "提示|很遗憾，未找到开奖号码!"},
        {"012 345", "12", "提示|请先输入3位开奖号"},
        {"012 345", "", "提示|请先输入3位开奖号"},
        {"012 345", "1234", "提示|请先输入3位开奖号"},
        {"", "123", "提示|很遗憾，未找到开奖号码!"},
    };
    // The result box is typed directly, so the check runs on whatever text it holds, including "*"
    // and empty text.
    for (const auto& c : cases) {
        type("编辑框结果", QString::fromUtf8(c.result));
        child<QLineEdit>("编辑框5")->setText(QString::fromUtf8(c.drawn));
        // Cleared before each click, so exactly the one message of that click is compared.
        m_dialogs.shown.clear();
        click("按钮4");
        EXPECT_EQ(m_dialogs.shown, QStringList{QString::fromUtf8(c.message)}) << c.result << " / " << c.drawn;
    }
}

TEST_F(ThreeStarFilterWindowTest, CopyPutsTheResultOnTheClipboard)
{
    QApplication::clipboard()->clear();
    click("按钮2");  // the "*" the box opens with
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("*"));
    // "*" is copied as text like any other content.
    EXPECT_EQ(m_dialogs.shown, QStringList{QStringLiteral("提示|复制成功")});

    type("编辑框结果", QStringLiteral("123 456"));
    click("按钮2");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("123 456"));

    type("编辑框结果", QString());
    QApplication::clipboard()->setText(QStringLiteral("before"));
    m_dialogs.shown.clear();
    click("按钮2");
    EXPECT_EQ(m_dialogs.shown, QStringList{QStringLiteral("提示|未发现号码")});
    // With an empty result nothing is copied, so the clipboard keeps its earlier text.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
}

TEST_F(ThreeStarFilterWindowTest, LeavingAListBoxRewritesItAsACleanListWithItsCount)
{
    const struct {
        const char* box;
        const char* label;
        const char* typed;
        const char* clean;
        int count;
    } cases[] = {
        {"编辑框_A", "标签19", "456,123, 456", "123 456 ", 2},
        {"编辑框_A", "标签19", "12 345 6789 ", "345 678 789 ", 3},
        {"编辑框_B", "标签23", "123\r\n456\n", "123 456 ", 2},
        {"编辑框_B", "标签23", "abc 12", "", 0},
        {"编辑框结果1", "标签24", "999 000,", "000 999 ", 2},
        {"编辑框_垃圾大底", "标签2", "123456", "123 234 345 456 ", 4},
        {"编辑框_垃圾大底", "标签2", "123,456", "123 456 ", 2},
    };
    // Cleanup sorts, drops repeats and items shorter than three digits, and cuts longer digit runs
    // into every three-digit window: 6789 gives 678 and 789, and 123456 gives 123 234 345 456. A
    // comma keeps 123,456 as two items.
    for (const auto& c : cases) {
        type(c.box, QString::fromUtf8(c.typed));
        leave(c.box);
        EXPECT_EQ(text(c.box), QString::fromUtf8(c.clean)) << c.typed;
        EXPECT_EQ(label(c.label), QStringLiteral("一共输入了:%1注!").arg(c.count)) << c.typed;
    }

    // Leaving an empty box changes nothing, not even the count.
    type("编辑框_A", QString());
    // 3 is the count left from the last 编辑框_A case, "12 345 6789 ".
    leave("编辑框_A");
    EXPECT_EQ(label("标签19"), QStringLiteral("一共输入了:3注!"));
    // A context menu opening does not cut into what is being typed.
    type("编辑框_A", QStringLiteral("12"));
    leave("编辑框_A", Qt::PopupFocusReason);
    EXPECT_EQ(text("编辑框_A"), QStringLiteral("12"));

    click("按钮_清空垃圾大底");
    EXPECT_TRUE(text("编辑框_垃圾大底").isEmpty());
}

TEST_F(ThreeStarFilterWindowTest, BaseListLoadsFromAFileWhileChosen)
{
    auto* browse = child<QPushButton>("按钮大底浏览");
    tick("选择框_大底");
    // 大底浏览 is enabled once 选择框_大底 is ticked.
    EXPECT_TRUE(browse->isEnabled());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("大底.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Lines ending in CR LF or LF, with a repeated 123, load as three sorted numbers.
    file.write("789\r\n123\n456\n123\n");
    file.close();
    file.setPermissions(QFileDevice::ReadOwner);  // a read-only file loads too

    // fileToOpen is the path the open dialog returns; an empty path makes it return nothing, as on
    // cancel.
    m_dialogs.fileToOpen = path;
    browse->click();
    EXPECT_EQ(text("编辑框结果1"), QStringLiteral("123 456 789 "));
    EXPECT_EQ(label("标签24"), QStringLiteral("一共输入了:3注!"));
    // A successful load shows no message.
    EXPECT_TRUE(m_dialogs.shown.isEmpty());
    // The dialog starts in the program's folder and shows every file.
    EXPECT_EQ(m_dialogs.openedIn, QApplication::applicationDirPath());
    EXPECT_TRUE(m_dialogs.openFilter.isEmpty());

    // Cancelling leaves the list as it was.
    m_dialogs.fileToOpen.clear();
    browse->click();
    EXPECT_EQ(text("编辑框结果1"), QStringLiteral("123 456 789 "));

    // A file that cannot be read is reported and leaves the list too.
    const QString missing = dir.filePath(QStringLiteral("missing.txt"));
    // A missing file and a folder give different notices; the folder's has an extra line.
    const QString folder = dir.path();
    for (const auto& [unreadable, notice] : {std::pair{missing, QStringLiteral("错误|无法读取文件：%1").arg(missing)},
                                             std::pair{folder, QStringLiteral("错误|无法读取文件：%1\n这不是一个普通文件。").arg(folder)}}) {
        m_dialogs.fileToOpen = unreadable;
        m_dialogs.shown.clear();
        browse->click();
        EXPECT_EQ(m_dialogs.shown, QStringList{notice});
        EXPECT_EQ(text("编辑框结果1"), QStringLiteral("123 456 789 "));
    }

    // A run starts from the loaded list.
    filter();
    // With no control set, the run keeps all three loaded numbers.
    EXPECT_EQ(text("编辑框结果"), QStringLiteral("123 456 789"));

    // Clearing 选择大底 empties the list and its count and disables 大底浏览; ticking it again
    // brings nothing back.
    child<QCheckBox>("选择框_大底")->setChecked(false);
    EXPECT_TRUE(text("编辑框结果1").isEmpty());
    EXPECT_TRUE(label("标签24").isEmpty());
    EXPECT_FALSE(browse->isEnabled());
    tick("选择框_大底");
    EXPECT_TRUE(text("编辑框结果1").isEmpty());

    // With the 大底 chosen but empty a run gives nothing.
    filter();
    EXPECT_TRUE(text("编辑框结果").isEmpty());
    // No numbers left means a cost of 0 in the summary.
    EXPECT_EQ(label("标签15"), QStringLiteral(" 共计直选：0注     共需投资0元"));

    type("编辑框结果1", QStringLiteral("111 222"));
    leave("编辑框结果1");
    // 按钮1 empties the 大底 box and its count label.
    click("按钮1");
    EXPECT_TRUE(text("编辑框结果1").isEmpty());
    EXPECT_TRUE(label("标签24").isEmpty());
}

TEST_F(ThreeStarFilterWindowTest, BaseListKeepsItsNumbersWhenAFileHoldsNoneOrCannotBeRead)
{
    tick("选择框_大底");
    // The full 1000-number list goes in first, so the helper can check that each refused file
    // leaves the list and its 1000 count in place.
    type("编辑框结果1", QString::fromStdString(NumberList::All(3).text()));
    leave("编辑框结果1");
    ASSERT_EQ(label("标签24"), QStringLiteral("一共输入了:1000注!"));
    test::ExpectListFilesRefused(m_dialogs, 3, child<QPlainTextEdit>("编辑框结果1"), child<QLabel>("标签24"),
                                 [this] { click("按钮大底浏览"); });
}

}  // namespace
}  // namespace karovi
