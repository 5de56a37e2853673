#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <optional>

#include "broadcast/ui/GroupSendWindow.h"
#include "common/NumberList.h"
#include "support/ui/ProgramTest.h"
#include "support/ui/ShippedFont.h"
#include "tools3/ui/ThreeStarFilterWindow.h"

namespace karovi {
namespace {

// The windows at their first size, laid out with the fonts a desktop gives the program
// (support/ui/ShippedFont.h): the labels whose texts change show them whole, on one line, and
// no control covers the title of its group.
class ShippedFontLayout : public test::ProgramTest, public ::testing::WithParamInterface<test::FontCase> {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(test::ShippedFontFamily().isEmpty()) << "fonts-wqy-microhei is not installed";
        m_font.emplace(GetParam());
        ProgramTest::SetUp();
    }
    void TearDown() override
    {
        m_program.reset();
        m_font.reset();
    }

    template <class Window>
    Window* openFromToolbar(int button)
    {
        window().onToolbarButton(button);
        const QList<Window*> open = openWindows<Window>();
        if (open.size() != 1)
            return nullptr;
        QCoreApplication::processEvents();
        return open.front();
    }

    std::optional<test::ApplicationFont> m_font;
};

template <class T>
T* Find(const QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// The label shows all of its text on one line, and nothing around it cuts it off.
void ExpectWholeOnOneLine(const QLabel* label, const QString& text)
{
    SCOPED_TRACE(label->objectName().toStdString());
    QCoreApplication::processEvents();
    ASSERT_EQ(label->text(), text);
    ASSERT_TRUE(label->isVisible());
    const QFontMetrics metrics = label->fontMetrics();
    EXPECT_GE(label->contentsRect().width(), metrics.horizontalAdvance(text));
    if (label->wordWrap()) {
        EXPECT_LT(label->heightForWidth(label->width()), 2 * metrics.lineSpacing());
    }
    for (const QWidget* inside = label; !inside->isWindow(); inside = inside->parentWidget()) {
        const QWidget* around = inside->parentWidget();
        EXPECT_TRUE(around->rect().contains(QRect(label->mapTo(around, QPoint(0, 0)), label->size())))
            << "cut off by " << around->objectName().toStdString();
    }
}

// No control of a titled group reaches up into its title, a line of the group's font at its top.
void ExpectGroupTitlesUncovered(const QWidget* window)
{
    for (const QGroupBox* group : window->findChildren<QGroupBox*>()) {
        if (group->title().isEmpty() || !group->isVisible())
            continue;
        for (const QWidget* control : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (control->isVisible()) {
                EXPECT_GE(control->y(), group->fontMetrics().height())
                    << group->title().toStdString() << ": " << control->objectName().toStdString();
            }
    }
}

// A list typed into a box, taken when the focus moves on to another control.
void Enter(QPlainTextEdit* box, const QString& text)
{
    box->setPlainText(text);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

QString Numbers(int count)
{
    NumberList list(3);
    for (int n = 0; n < count; ++n)
        list.append(static_cast<Number>(n));
    return QString::fromStdString(list.text());
}

TEST_P(ShippedFontLayout, ThreeStarCountsAndSummaryStayWholeOnOneLine)
{
    auto* filter = openFromToolbar<ThreeStarFilterWindow>(4);
    ASSERT_NE(filter, nullptr);
    auto* tabs = Find<QTabWidget>(filter, "高级选择夹1");
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        QCoreApplication::processEvents();
        ExpectGroupTitlesUncovered(filter);
    }

    // A run without a filter keeps all 1000 numbers: the longest summary.
    Find<QPushButton>(filter, "按钮3")->click();
    ASSERT_TRUE(QTest::qWaitFor([filter] { return !filter->running(); }, 10000));
    ExpectWholeOnOneLine(Find<QLabel>(filter, "标签15"), QStringLiteral(" 共计直选：1000注     共需投资2000元"));

    Find<QCheckBox>(filter, "选择框_大底")->setChecked(true);
    auto* base = Find<QPlainTextEdit>(filter, "编辑框结果1");
    auto* baseCount = Find<QLabel>(filter, "标签24");
    Enter(base, Numbers(998));
    ExpectWholeOnOneLine(baseCount, QStringLiteral("一共输入了:998注!"));
    Enter(base, QStringLiteral("abc"));
    ExpectWholeOnOneLine(baseCount, QStringLiteral("一共输入了:0注!"));
    Enter(base, Numbers(1000));
    ExpectWholeOnOneLine(baseCount, QStringLiteral("一共输入了:1000注!"));

    tabs->setCurrentIndex(2);  // 更多设置
    Enter(Find<QPlainTextEdit>(filter, "编辑框_垃圾大底"), Numbers(1000));
    ExpectWholeOnOneLine(Find<QLabel>(filter, "标签2"), QStringLiteral("一共输入了:1000注!"));

    tabs->setCurrentIndex(3);  // 号码交集
    Enter(Find<QPlainTextEdit>(filter, "编辑框_A"), Numbers(1000));
    Enter(Find<QPlainTextEdit>(filter, "编辑框_B"), Numbers(1000));
    ExpectWholeOnOneLine(Find<QLabel>(filter, "标签19"), QStringLiteral("一共输入了:1000注!"));
    ExpectWholeOnOneLine(Find<QLabel>(filter, "标签23"), QStringLiteral("一共输入了:1000注!"));
    Find<QPushButton>(filter, "按钮10")->click();  // AB交集
    ExpectWholeOnOneLine(Find<QLabel>(filter, "标签15"), QStringLiteral("交集后剩余:1000注！"));
}

TEST_P(ShippedFontLayout, GroupSendTitlesAndTheListHeaderShowWhole)
{
    auto* settings = openFromToolbar<GroupSendWindow>(16);
    ASSERT_NE(settings, nullptr);
    ExpectGroupTitlesUncovered(settings);
    // The header runs the whole width of the list.
    const QHeaderView* header = Find<QTreeWidget>(settings, "列表框")->header();
    EXPECT_GE(header->length(), header->viewport()->width());
}

INSTANTIATE_TEST_SUITE_P(Fonts, ShippedFontLayout, ::testing::ValuesIn(test::kFontCases),
                         [](const ::testing::TestParamInfo<test::FontCase>& font) { return font.param.name; });

}  // namespace
}  // namespace karovi
