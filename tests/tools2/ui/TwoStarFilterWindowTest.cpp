/*
 * Drives TwoStarFilterWindow through its controls, found by object name. Each test uses a fresh
 * window, with scripted dialogs recording message boxes and answering the open-file dialog. The
 * shrink button reads every control into one filter run and writes the start list, the list after
 * kills, the final list and the count label. Typing in some boxes ticks hidden checkboxes, and
 * leaving a list box cleans and counts it. Rule boxes and their captions come from
 * TwoStarRuleGroups, so the window and the filter are checked against the same table.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "common/NumberList.h"
#include "support/ui/RefusedListFiles.h"
#include "support/ui/ScriptedDialogs.h"
#include "tools2/ui/TwoStarFilterWindow.h"

// Readable failures for texts of the window.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace karovi {
namespace {

// UTF-8 to QString. The string_view overload passes its length because a view need not end in a
// null.
QString Q(const char* text) { return QString::fromUtf8(text); }
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

class TwoStarFilterWindowTest : public ::testing::Test {
protected:
    // Name may be a C string, a std::string or a string_view; a missing widget records a failure
    // and gives null.
    template <typename T = QWidget, typename Name>
    T* find(Name name)
    {
        T* widget = m_window.findChild<T*>(Q(name));
        EXPECT_NE(widget, nullptr) << Q(name).toStdString();
        return widget;
    }
    void click(const char* button) { find<QPushButton>(button)->click(); }
    void tick(std::string_view box) { find<QCheckBox>(box)->setChecked(true); }
    bool ticked(std::string_view box) { return find<QCheckBox>(box)->isChecked(); }
    void type(const char* box, const char* text) { find<QLineEdit>(box)->setText(Q(text)); }
    QPlainTextEdit* list(const char* box) { return find<QPlainTextEdit>(box); }
    void enter(const char* box, const char* text) { list(box)->setPlainText(Q(text)); }
    QString text(const char* box) { return list(box)->toPlainText(); }
    QString label(const char* name) { return find<QLabel>(name)->text(); }

    // The user moves on from a list box to another control.
    void leave(const char* box)
    {
        // A focus-out with the Tab reason, as when the user moves to another control; a popup
        // reason is handled differently, as tested below.
        QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(list(box), &event);
    }

    void expectAllRuleBoxes(bool checked)
    {
        for (const TwoStarRuleGroup& group : TwoStarRuleGroups())
            for (const TwoStarRule& rule : group.rules)
                EXPECT_EQ(ticked(rule.box), checked) << rule.box;
    }

    // Built before the window and destroyed after it, since members follow declaration order.
    test::ScriptedDialogs m_dialogs;
    TwoStarFilterWindow m_window;
};

// Checks the three tabs, the button captions and the empty boxes. 编辑框_号码 starts with the full
// list. Every rule box, the hidden count boxes and the 大底 box start unticked. The twenty digit
// buttons, 0 to 9 for tens and units, start unchecked.
TEST_F(TwoStarFilterWindowTest, OpensWithItsPagesAndControlsInTheirFormState)
{
    EXPECT_EQ(m_window.windowTitle(), Q("Karovi-二星缩水工具"));
    auto* tabs = find<QTabWidget>("高级选择夹1");
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), Q("基本设置"));
    EXPECT_EQ(tabs->tabText(1), Q("更多设置"));
    EXPECT_EQ(tabs->tabText(2), Q("号码交集"));

    const struct {
        const char* name;
        const char* caption;
    } buttons[] = {
        {"按钮_缩水", "缩水"}, {"按钮_复制大底", "复制"}, {"按钮_全清", "全清"}, {"按钮1", "打开文本"},
        {"A排除B", "A排除B"}, {"按钮8", "B排除A"},     {"按钮9", "AB合并"},   {"按钮10", "AB交集"},
        {"按钮AB全清", "AB全清"}, {"按钮_十位清", "清"}, {"按钮_个位清", "清"}, {"按钮_复式清", "清"},
        {"按钮_复式清1", "清"},
    };
    for (const auto& button : buttons)
        EXPECT_EQ(find<QPushButton>(button.name)->text(), Q(button.caption)) << button.name;
    for (const char* box : {"编辑框2", "编辑框过程", "编辑框过程1", "编辑框过程2", "编辑框_垃圾单式", "编辑框_A", "编辑框_B"})
        EXPECT_TRUE(text(box).isEmpty()) << box;
    EXPECT_EQ(text("编辑框_号码").toStdString(), NumberList::All(2).text());
    for (const char* box : {"编辑框过滤1", "编辑框过滤2", "编辑框_垃圾十位1", "编辑框_垃圾个位1", "编辑框_垃圾十位2",
                            "编辑框_垃圾个位2", "编辑框_垃圾十位3", "编辑框_垃圾个位3"})
        EXPECT_TRUE(find<QLineEdit>(box)->text().isEmpty()) << box;
    for (const TwoStarRuleGroup& group : TwoStarRuleGroups()) {
        EXPECT_EQ(find<QWidget>(group.groupBox)->property("title").toString(), Q(group.caption));
        EXPECT_EQ(find<QPushButton>(group.clearButton)->text(), Q("清"));
        for (const TwoStarRule& rule : group.rules)
            EXPECT_EQ(find<QCheckBox>(rule.box)->text(), Q(rule.caption));
    }
    expectAllRuleBoxes(false);
    for (const char* hidden : {"选择框_大底", "选择框_出0个1", "选择框_出1个1", "选择框_出2个1", "选择框_出0个2",
                               "选择框_出1个2", "选择框_出2个2"})
        EXPECT_FALSE(ticked(hidden)) << hidden;
    for (const char* row : {"按钮_十位", "按钮_个位"})
        for (char digit = '0'; digit <= '9'; ++digit) {
            auto* button = find<QPushButton>(std::string(row) + digit);
            EXPECT_EQ(button->text(), QString(QChar(digit)));
            EXPECT_FALSE(button->isChecked());
        }
}

// With nothing set, the start and final boxes both show the full list without a closing blank.
// Shrinking again gives the same list.
TEST_F(TwoStarFilterWindowTest, ShrinkWithNothingSetShowsTheFullList)
{
    click("按钮_缩水");
    const QString full = Q(NumberList::All(2).text());
    EXPECT_TRUE(full.endsWith(Q("98 99")));
    EXPECT_EQ(text("编辑框过程1"), full);
    EXPECT_EQ(text("编辑框过程2"), full);
    EXPECT_EQ(label("标签_显示组数"), Q("剩余100组！"));
    click("按钮_缩水");
    EXPECT_EQ(text("编辑框过程2"), full);
}

// The same settings as the combined filter test, set through the window's controls, must give the
// same 19 pairs.
TEST_F(TwoStarFilterWindowTest, ShrinkReadsEveryKindOfControl)
{
    type("编辑框过滤1", "05");
    tick("选择框_路00");
    tick("选择框_对子");
    tick("选择框_杀合尾8");
    click("按钮_十位9");
    type("编辑框过滤2", "37");
    click("按钮_缩水");
    EXPECT_EQ(text("编辑框过程2"), Q("13 23 27 31 32 34 37 38 43 47 67 72 73 74 76 78 79 83 87 "));
    EXPECT_EQ(label("标签_显示组数"), Q("剩余19组！"));
    EXPECT_EQ(text("编辑框过程").toStdString(), text("编辑框过程1").toStdString());

    // The junk lists, the junk rows and the 大底 list take part too.
    enter("编辑框_垃圾单式", "13 23 ");
    type("编辑框_垃圾十位2", "7");
    type("编辑框_垃圾个位2", "2,3");
    enter("编辑框2", "13 27 31 72 73 74 ");
    click("按钮_缩水");
    EXPECT_EQ(text("编辑框_号码"), Q("13 27 31 72 73 74 "));
    EXPECT_EQ(text("编辑框过程2"), Q("27 31 74 "));
    EXPECT_EQ(label("标签_显示组数"), Q("剩余3组！"));
}

// A digit in 编辑框过滤1 ticks only the 0-hit box, and a digit in 编辑框过滤2 ticks the 1-hit and 2-hit
// boxes; emptying the text unticks them. Pairs with a 1 but no 5: the 19 with a 1, minus 15 and
// 51, leaves 17. Text in 编辑框2 ticks 选择框_大底.
TEST_F(TwoStarFilterWindowTest, TextHandlersTickTheHiddenCountBoxes)
{
    type("编辑框过滤1", "5");
    EXPECT_TRUE(ticked("选择框_出0个1"));
    EXPECT_FALSE(ticked("选择框_出1个1"));
    EXPECT_FALSE(ticked("选择框_出2个1"));
    type("编辑框过滤2", "1");
    EXPECT_FALSE(ticked("选择框_出0个2"));
    EXPECT_TRUE(ticked("选择框_出1个2"));
    EXPECT_TRUE(ticked("选择框_出2个2"));
    click("按钮_缩水");
    EXPECT_EQ(label("标签_显示组数"), Q("剩余17组！"));  // 1x and x1 without a 5

    type("编辑框过滤1", "");
    type("编辑框过滤2", "");
    EXPECT_FALSE(ticked("选择框_出0个1"));
    EXPECT_FALSE(ticked("选择框_出1个2"));
    EXPECT_FALSE(ticked("选择框_出2个2"));

    enter("编辑框2", "05 17 ");
    EXPECT_TRUE(ticked("选择框_大底"));
    click("按钮_缩水");
    EXPECT_EQ(text("编辑框过程2"), Q("05 17 "));
    enter("编辑框2", "");
    EXPECT_FALSE(ticked("选择框_大底"));
    click("按钮_缩水");
    EXPECT_EQ(label("标签_显示组数"), Q("剩余100组！"));
}

// The digit buttons are checkable and the window's digitKills follows them. Tens 5 leaves 90
// pairs. Each row's clear button unchecks only its own row.
TEST_F(TwoStarFilterWindowTest, DigitButtonsToggleAndClearByRow)
{
    auto* tens5 = find<QPushButton>("按钮_十位5");
    tens5->click();
    EXPECT_TRUE(tens5->isChecked());
    EXPECT_TRUE(m_window.digitKills().killed(PairPosition::Tens, 5));
    tens5->click();
    EXPECT_FALSE(tens5->isChecked());
    EXPECT_FALSE(m_window.digitKills().any());

    tens5->click();
    click("按钮_缩水");
    EXPECT_EQ(label("标签_显示组数"), Q("剩余90组！"));
    for (const QString& pair : text("编辑框过程2").split(' ', Qt::SkipEmptyParts))
        EXPECT_FALSE(pair.startsWith('5')) << pair.toStdString();

    click("按钮_十位3");
    click("按钮_个位3");
    click("按钮_十位清");
    EXPECT_FALSE(find<QPushButton>("按钮_十位3")->isChecked());
    EXPECT_FALSE(tens5->isChecked());
    EXPECT_TRUE(find<QPushButton>("按钮_个位3")->isChecked());
    EXPECT_TRUE(m_window.digitKills().killed(PairPosition::Units, 3));
    click("按钮_个位清");
    EXPECT_FALSE(m_window.digitKills().any());
    EXPECT_FALSE(find<QPushButton>("按钮_个位3")->isChecked());
}

// Each group's clear button unticks only its own group's boxes. 按钮_复式清 empties the junk rows but
// keeps the junk singles, and 按钮_复式清1 empties the singles. 按钮AB全清 empties A and B but leaves 标签19
// as the last leave set it.
TEST_F(TwoStarFilterWindowTest, EachClearButtonResetsOnlyItsGroup)
{
    for (const TwoStarRuleGroup& cleared : TwoStarRuleGroups()) {
        for (const TwoStarRuleGroup& group : TwoStarRuleGroups())
            for (const TwoStarRule& rule : group.rules)
                tick(rule.box);
        click(std::string(cleared.clearButton).c_str());
        for (const TwoStarRuleGroup& group : TwoStarRuleGroups())
            for (const TwoStarRule& rule : group.rules)
                EXPECT_EQ(ticked(rule.box), group.id != cleared.id) << cleared.clearButton << " " << rule.box;
    }

    type("编辑框_垃圾十位1", "1");
    type("编辑框_垃圾个位3", "2");
    enter("编辑框_垃圾单式", "05 ");
    click("按钮_复式清");
    EXPECT_TRUE(find<QLineEdit>("编辑框_垃圾十位1")->text().isEmpty());
    EXPECT_TRUE(find<QLineEdit>("编辑框_垃圾个位3")->text().isEmpty());
    EXPECT_EQ(text("编辑框_垃圾单式"), Q("05 "));
    click("按钮_复式清1");
    EXPECT_TRUE(text("编辑框_垃圾单式").isEmpty());

    enter("编辑框_A", "01 ");
    enter("编辑框_B", "02 ");
    leave("编辑框_A");
    click("按钮AB全清");
    EXPECT_TRUE(text("编辑框_A").isEmpty());
    EXPECT_TRUE(text("编辑框_B").isEmpty());
    EXPECT_EQ(label("标签19"), Q("一共输入了:1注!"));
}

// Clear all resets every rule box, both digit rows, the junk rows, the two result boxes and the
// count label. It keeps the junk singles, both filter texts with their hidden boxes, A, B, the
// base list with its box, and 编辑框过程.
TEST_F(TwoStarFilterWindowTest, ClearAllResetsTheRulesAndTheResultButNotTheLists)
{
    for (const TwoStarRuleGroup& group : TwoStarRuleGroups())
        for (const TwoStarRule& rule : group.rules)
            tick(rule.box);
    click("按钮_十位1");
    click("按钮_个位2");
    type("编辑框_垃圾十位2", "3");
    type("编辑框_垃圾个位2", "4");
    enter("编辑框_垃圾单式", "05 ");
    type("编辑框过滤1", "6");
    type("编辑框过滤2", "7");
    enter("编辑框_A", "01 ");
    enter("编辑框_B", "02 ");
    enter("编辑框2", "08 09 ");
    click("按钮_缩水");
    const QString working = text("编辑框过程");

    click("按钮_全清");
    EXPECT_TRUE(text("编辑框过程1").isEmpty());
    EXPECT_TRUE(text("编辑框过程2").isEmpty());
    EXPECT_TRUE(label("标签_显示组数").isEmpty());
    expectAllRuleBoxes(false);
    EXPECT_FALSE(m_window.digitKills().any());
    EXPECT_TRUE(find<QLineEdit>("编辑框_垃圾十位2")->text().isEmpty());
    EXPECT_TRUE(find<QLineEdit>("编辑框_垃圾个位2")->text().isEmpty());

    EXPECT_EQ(text("编辑框_垃圾单式"), Q("05 "));
    EXPECT_EQ(find<QLineEdit>("编辑框过滤1")->text(), Q("6"));
    EXPECT_EQ(find<QLineEdit>("编辑框过滤2")->text(), Q("7"));
    EXPECT_TRUE(ticked("选择框_出0个1"));
    EXPECT_TRUE(ticked("选择框_出1个2"));
    EXPECT_EQ(text("编辑框_A"), Q("01 "));
    EXPECT_EQ(text("编辑框_B"), Q("02 "));
    EXPECT_EQ(text("编辑框2"), Q("08 09 "));
    EXPECT_TRUE(ticked("选择框_大底"));
    EXPECT_EQ(text("编辑框过程"), working);
}

// On leaving, a list box is rewritten as ReadTwoStarList reads it and its count label is updated.
// Emptying A, B or the junk singles empties their label, while 编辑框2 still shows the count 0. "7 7
// 77x" keeps only 77.
TEST_F(TwoStarFilterWindowTest, LeavingAListBoxCleansItAndCountsIt)
{
    const struct {
        const char* box;
        const char* typed;
        const char* cleaned;
        const char* label;
        const char* count;
    } cases[] = {
        {"编辑框_A", "1,2,12,345", "12 34 45 ", "标签19", "一共输入了:3注!"},
        {"编辑框_B", "99", "99 ", "标签23", "一共输入了:1注!"},
        {"编辑框_B", "", "", "标签23", ""},  // an emptied box empties its label
        {"编辑框_垃圾单式", "7 7 77x", "77 ", "透明标签25", "一共输入了:1注!"},
        {"编辑框2", "", "", "标签11", "大底注数：0注！"},
        {"编辑框2", "31\n05\n31", "05 31 ", "标签11", "大底注数：2注！"},
    };
    for (const auto& c : cases) {
        enter(c.box, c.typed);
        leave(c.box);
        EXPECT_EQ(text(c.box), Q(c.cleaned)) << c.box << " " << c.typed;
        EXPECT_EQ(label(c.label), Q(c.count)) << c.box << " " << c.typed;
    }

    // The real focus change, as a Tab or a click on another control makes it.
    m_window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    list("编辑框_B")->setFocus(Qt::MouseFocusReason);
    enter("编辑框_B", "8,9 89");
    find<QPushButton>("按钮_缩水")->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(text("编辑框_B"), Q("89 "));

    // A context menu or another window taking the focus leaves a half-typed list alone.
    enter("编辑框_A", "1");
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(list("编辑框_A"), &popup);
    EXPECT_EQ(text("编辑框_A"), Q("1"));
}

// Each operation writes its result into 编辑框过程2 and its count into 标签_显示组数, in a form that differs
// from the shrink's.
TEST_F(TwoStarFilterWindowTest, ListOperationsWriteTheResultAndItsCount)
{
    enter("编辑框_A", "01 02 03 ");
    enter("编辑框_B", "02 04 ");
    const struct {
        const char* button;
        const char* result;
        const char* count;
    } cases[] = {
        {"按钮9", "01 02 03 04 ", "本次缩水剩余(4)注"},
        {"按钮10", "02 ", "本次缩水剩余(1)注"},
        {"按钮8", "04 ", "本次缩水剩余(1)注"},
        {"A排除B", "01 03 ", "本次缩水剩余(2)注"},
    };
    for (const auto& c : cases) {
        click(c.button);
        EXPECT_EQ(text("编辑框过程2"), Q(c.result)) << c.button;
        EXPECT_EQ(label("标签_显示组数"), Q(c.count)) << c.button;
    }

    // A minus nothing is A.
    enter("编辑框_B", "");
    click("A排除B");
    EXPECT_EQ(text("编辑框过程2"), Q("01 02 03 "));

    // The merge keeps the pairs of the last run's start list.
    enter("编辑框2", "01 02 ");
    click("按钮_缩水");
    enter("编辑框_A", "01 03 ");
    enter("编辑框_B", "04 ");
    click("按钮9");
    EXPECT_EQ(text("编辑框过程2"), Q("01 "));
}

// Copying before any shrink is refused with an error. A shrink that leaves nothing gets a second
// message. Killing every digit but 9 leaves only 99, which is copied.
TEST_F(TwoStarFilterWindowTest, CopyPutsTheResultOnTheClipboard)
{
    click("按钮_复制大底");
    EXPECT_EQ(m_dialogs.shown, QStringList{Q("错误|你还没缩水呢，亲！")});

    type("编辑框过滤1", "0123456789");
    click("按钮_缩水");
    click("按钮_复制大底");  // nothing remained
    EXPECT_EQ(m_dialogs.shown.size(), 2);

    type("编辑框过滤1", "012345678");
    click("按钮_缩水");
    QApplication::clipboard()->clear();
    click("按钮_复制大底");
    EXPECT_EQ(m_dialogs.shown.last(), Q("成功|复制成功！"));
    EXPECT_EQ(QApplication::clipboard()->text(), Q("99 "));
}

// The file is UTF-16 with a byte-order mark and holds 05, 17, 05; it loads as "05 17 " with the
// count 2 and ticks 选择框_大底. The dialog opens in the application's directory with a *.txt filter.
// An empty answer, meaning cancel, changes nothing. An unreadable path shows an error and leaves
// the list and its label as they were.
TEST_F(TwoStarFilterWindowTest, OpenTextLoadsAFileIntoTheBaseList)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(Q("大底.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xFF\xFE" "0\0" "5\0" "\n\0" "1\0" "7\0" "\n\0" "0\0" "5\0", 18);  // UTF-16 with its mark
    file.close();
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner));  // a read-only file loads too

    m_dialogs.fileToOpen = path;
    click("按钮1");
    EXPECT_EQ(m_dialogs.openedIn, QApplication::applicationDirPath());
    EXPECT_TRUE(m_dialogs.openFilter.contains(Q("*.txt")));
    EXPECT_EQ(text("编辑框2"), Q("05 17 "));
    EXPECT_EQ(label("标签11"), Q("大底注数：2注！"));
    EXPECT_TRUE(ticked("选择框_大底"));
    EXPECT_TRUE(m_dialogs.shown.isEmpty());

    m_dialogs.fileToOpen.clear();  // cancelled
    click("按钮1");
    EXPECT_EQ(text("编辑框2"), Q("05 17 "));

    m_dialogs.fileToOpen = dir.filePath(Q("missing.txt"));
    click("按钮1");
    ASSERT_EQ(m_dialogs.shown.size(), 1);
    EXPECT_TRUE(m_dialogs.shown[0].startsWith(Q("错误|无法读取文件："))) << m_dialogs.shown[0].toStdString();
    EXPECT_EQ(text("编辑框2"), Q("05 17 "));
    EXPECT_EQ(label("标签11"), Q("大底注数：2注！"));
}

// The shared helper offers files that are refused, and the ten-pair base list, its label and the
// ticked 大底 box must all survive them.
TEST_F(TwoStarFilterWindowTest, OpenTextKeepsTheBaseListWhenAFileHoldsNoneOrCannotBeRead)
{
    enter("编辑框2", "00 01 02 03 04 05 06 07 08 09");
    leave("编辑框2");
    ASSERT_EQ(label("标签11"), Q("大底注数：10注！"));
    test::ExpectListFilesRefused(m_dialogs, 2, list("编辑框2"), find<QLabel>("标签11"), [this] { click("按钮1"); });
    EXPECT_TRUE(ticked("选择框_大底"));
}

}  // namespace
}  // namespace karovi
