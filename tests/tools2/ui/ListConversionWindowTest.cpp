/*
 * Drives ListConversionWindow through its widgets, found by object name: the two conversion
 * buttons, the intersection button, the copy buttons and the clear buttons. Scripted dialogs
 * record the message boxes the window shows, with their icons, and the clipboard is read back
 * after each copy. The fixture shows a fresh window for each test, so no box or label carries over
 * between tests.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "support/ui/ScriptedDialogs.h"
#include "tools2/ui/ListConversionWindow.h"

namespace karovi {
namespace {

// Members are built in declaration order and destroyed in reverse, so m_dialogs exists before the
// window and outlasts it.
class ListConversionWindowTest : public ::testing::Test {
protected:
    ListConversionWindowTest() { m_window.show(); }

    QPlainTextEdit* box(const char* name) { return find<QPlainTextEdit>(name); }
    QLabel* label(const char* name) { return find<QLabel>(name); }
    void click(const char* button) { find<QPushButton>(button)->click(); }
    void type(const char* name, const char* text) { box(name)->setPlainText(QString::fromUtf8(text)); }
    QString text(const char* name) { return box(name)->toPlainText(); }
    QString count(const char* name) { return label(name)->text(); }

    // A missing widget records a failure naming it and returns null.
    template <class T>
    T* find(const char* name)
    {
        T* widget = m_window.findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    test::ScriptedDialogs m_dialogs;
    ListConversionWindow m_window;
};

// The five list boxes start empty, and the fixed caption of 透明标签13 is already in place.
TEST_F(ListConversionWindowTest, OpensEmpty)
{
    EXPECT_EQ(m_window.windowTitle(), QStringLiteral("Karovi|二星三星交集|转换工具 "));
    EXPECT_TRUE(m_window.isWindow());
    for (const char* name : {"编辑框4", "编辑框5", "编辑框6", "编辑框7", "编辑框8"})
        EXPECT_TRUE(text(name).isEmpty()) << name;
    EXPECT_EQ(count("透明标签13"), QStringLiteral("交集结果"));
    EXPECT_EQ(find<QPushButton>("按钮3")->text(), QStringLiteral("三星转二星=>"));
    EXPECT_EQ(find<QPushButton>("按钮14")->text(), QStringLiteral("复制大底"));
}

// 按钮3 converts the three-star box 编辑框4 into 编辑框5 with its count in 透明标签7. 按钮4 converts 编辑框5 back
// into 编辑框4 with its count in 透明标签8.
TEST_F(ListConversionWindowTest, ConvertsBothWaysWithTheirCounts)
{
    type("编辑框4", "123 423 056");
    click("按钮3");
    EXPECT_EQ(text("编辑框5"), QStringLiteral("23 56 "));
    EXPECT_EQ(count("透明标签7"), QStringLiteral("大底注数：2注！"));

    type("编辑框5", "05\n17");
    click("按钮4");
    EXPECT_EQ(text("编辑框4"), QStringLiteral("005 105 205 305 405 505 605 705 805 905 "
                                              "017 117 217 317 417 517 617 717 817 917 "));
    EXPECT_EQ(count("透明标签8"), QStringLiteral("大底注数：20注！"));

    // An empty list converts all the same: nothing, and the count 0.
    type("编辑框4", "");
    click("按钮3");
    EXPECT_EQ(text("编辑框5"), QString());
    EXPECT_EQ(count("透明标签7"), QStringLiteral("大底注数：0注！"));
}

// 按钮11 intersects 编辑框6 with 编辑框7 into 编辑框8 and 透明标签14. An empty three-star box leaves the earlier
// result and count untouched. An empty two-star list with three-star numbers writes an empty
// result and the count 0.
TEST_F(ListConversionWindowTest, IntersectsAndLeavesTheResultWhenTheThreeStarListIsEmpty)
{
    type("编辑框6", "123 456 789 123");
    type("编辑框7", "23 89");
    click("按钮11");
    EXPECT_EQ(text("编辑框8"), QStringLiteral("123 789 123 "));
    EXPECT_EQ(count("透明标签14"), QStringLiteral("3注！"));

    type("编辑框6", "");
    click("按钮11");
    EXPECT_EQ(text("编辑框8"), QStringLiteral("123 789 123 "));
    EXPECT_EQ(count("透明标签14"), QStringLiteral("3注！"));

    type("编辑框6", "123 456");
    type("编辑框7", "");
    click("按钮11");
    EXPECT_EQ(text("编辑框8"), QString());
    EXPECT_EQ(count("透明标签14"), QStringLiteral("0注！"));
}

// 按钮15 and 按钮16 copy their box even when it is empty, with an Information icon. 按钮17, 按钮18 and
// 按钮14 refuse an empty box with no icon and leave the clipboard as it was.
TEST_F(ListConversionWindowTest, CopyButtonsCopyTheirBoxOrRefuseAnEmptyOne)
{
    using Icon = Dialogs::Icon;
    struct Case {
        const char* button;
        const char* box;
        const char* boxText;
        const char* message;
        Icon icon;
        const char* clipboard;
    };
    const Case cases[] = {
        {"按钮15", "编辑框4", "123 ", "复制成功！", Icon::Information, "123 "},
        {"按钮15", "编辑框4", "", "复制成功！", Icon::Information, ""},  // the empty text is copied
        {"按钮16", "编辑框5", "", "复制成功！", Icon::Information, ""},
        {"按钮16", "编辑框5", "23 ", "复制成功！", Icon::Information, "23 "},
        {"按钮17", "编辑框6", "456 ", "复制成功！", Icon::None, "456 "},
        {"按钮17", "编辑框6", "", "没有可复制的内容！", Icon::None, "before"},
        {"按钮18", "编辑框7", "", "没有可复制的内容！", Icon::None, "before"},
        {"按钮18", "编辑框7", "56 ", "复制成功！", Icon::None, "56 "},
        {"按钮14", "编辑框8", "", "没有可复制的内容！", Icon::None, "before"},
        {"按钮14", "编辑框8", "123 789 ", "复制成功！", Icon::None, "123 789 "},
    };
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (const Case& c : cases) {
        // The marker text makes a refused copy, which leaves "before", distinguishable from a copy
        // of an empty box.
        clipboard->setText(QStringLiteral("before"));
        m_dialogs.shown.clear();
        m_dialogs.icons.clear();
        type(c.box, c.boxText);
        click(c.button);
        EXPECT_EQ(m_dialogs.shown, QStringList{QStringLiteral("信息：|") + QString::fromUtf8(c.message)}) << c.button;
        EXPECT_EQ(m_dialogs.icons, std::vector<Icon>{c.icon}) << c.button;
        EXPECT_EQ(clipboard->text(), QString::fromUtf8(c.clipboard)) << c.button << " " << c.boxText;
    }
}

// Each clear button must empty exactly the boxes it names, and the count label paired with each of
// those boxes, and nothing else.
TEST_F(ListConversionWindowTest, ClearButtonsEmptyTheirBoxesAndLabels)
{
    // Box and label of every list, as the clear buttons name them.
    const std::pair<const char*, const char*> lists[] = {
        {"编辑框4", "透明标签8"}, {"编辑框5", "透明标签7"}, {"编辑框6", "透明标签9"},
        {"编辑框7", "透明标签10"}, {"编辑框8", "透明标签14"},
    };
    const struct {
        const char* button;
        std::vector<const char*> emptied;  // boxes
    } cases[] = {
        {"按钮6", {"编辑框4"}},
        {"按钮7", {"编辑框5"}},
        {"按钮8", {"编辑框4", "编辑框5"}},
        {"按钮9", {"编辑框6"}},
        {"按钮10", {"编辑框7"}},
        {"按钮13", {"编辑框8"}},
        {"按钮12", {"编辑框6", "编辑框7", "编辑框8"}},  // 透明标签9 and 10 too, which nothing else writes
    };
    for (const auto& c : cases) {
        // Every box and label is filled before each click, so only the ones the button empties
        // come out empty.
        for (auto [boxName, labelName] : lists) {
            type(boxName, "123 ");
            label(labelName)->setText(QStringLiteral("1注！"));
        }
        click(c.button);
        for (auto [boxName, labelName] : lists) {
            const bool emptied = std::find_if(c.emptied.begin(), c.emptied.end(), [&](const char* name) {
                                     return std::string_view(name) == boxName;
                                 }) != c.emptied.end();
            EXPECT_EQ(text(boxName).isEmpty(), emptied) << c.button << " " << boxName;
            EXPECT_EQ(count(labelName).isEmpty(), emptied) << c.button << " " << labelName;
        }
    }
    // No clear button touches this fixed caption.
    EXPECT_EQ(count("透明标签13"), QStringLiteral("交集结果"));
}

}  // namespace
}  // namespace karovi
