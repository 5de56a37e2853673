/*
 * Lays out a two-tab window of list panels and wires its buttons to the list conversions. The
 * constructor builds both pages, which fill the five ListPanel members through makeListGroup. Only
 * after that does it connect the 清空 buttons, which connectClear finds by objectName among the
 * children the pages created. Each handler reads one or two boxes, calls ThreeToTwoStar,
 * TwoToThreeStar or IntersectThreeWithTwoStar, and writes the list and its count into the target
 * panel through showList. Each page's copy buttons share a single CopyRule.
 */
#include "tools2/ui/ListConversionWindow.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <vector>

#include "platform/ui/QtText.h"
#include "platform/ui/ShowToolWindow.h"
#include "numbertools/ui/CountLabels.h"
#include "numbertools/ui/NumberToolWidgets.h"
#include "tools2/ListConversion.h"

namespace karovi {
namespace {

// Title of every notice raised by copy, whether it reports success or refuses an empty box.
const QString kMessageTitle = QStringLiteral("信息：");

// The conversion page copies whatever its boxes hold and says so with the information icon;
// the intersection page refuses an empty box, and its boxes carry no icon.
constexpr bool kCopiesEmpty = false;
constexpr bool kRefusesEmpty = true;

// Creates a push button owned by parent, with the converted caption and the objectName name, and
// returns it unconnected.
QPushButton* AddButton(QWidget* parent, const char* name, const char* caption)
{
    return Named(new QPushButton(ToQString(caption), parent), name);
}

}  // namespace

ListConversionWindow::ListConversionWindow(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("二星三星交集转换工具"));
    setWindowTitle(QStringLiteral("Karovi|二星三星交集|转换工具 "));
    resize(640, 420);

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("高级选择夹2"));
    tabs->addTab(buildConversionPage(), QStringLiteral("二星转换三星"));
    tabs->addTab(buildIntersectionPage(), QStringLiteral("二星=三星交集"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(tabs);

    // The clear buttons are looked up by these objectNames, so each name must match one given by
    // makeListGroup or the page builders. ListPanel holds pointers, so these calls must come after
    // both pages have filled the members. 按钮8 clears both conversion panels, 按钮12 clears all three
    // intersection panels, and 按钮13 clears only the result.
    connectClear("按钮6", {m_conversionThree});
    connectClear("按钮7", {m_conversionTwo});
    connectClear("按钮8", {m_conversionThree, m_conversionTwo});
    connectClear("按钮9", {m_intersectionThree});
    connectClear("按钮10", {m_intersectionTwo});
    connectClear("按钮13", {m_intersection});
    connectClear("按钮12", {m_intersection, m_intersectionThree, m_intersectionTwo});
}

ListConversionWindow* OpenListConversionWindow(QWidget* owner)
{
    return ShowToolWindow(new ListConversionWindow(owner));
}

QWidget* ListConversionWindow::buildConversionPage()
{
    // On the conversion page an empty box is still copied, and both outcomes show the information
    // icon.
    const CopyRule copyRule{kCopiesEmpty, Dialogs::Icon::Information};
    m_conversionThree = makeListGroup("三星", "编辑框4", "透明标签8", "按钮6", "按钮15", "复制", copyRule);
    m_conversionTwo = makeListGroup("二星", "编辑框5", "透明标签7", "按钮7", "按钮16", "复制", copyRule);
    // These count labels use the Base wording, the same CountLabel that the two conversion
    // handlers pass to CountText.
    KeepRoomForCounts(m_conversionThree.count, 3, {CountLabel::Base});
    KeepRoomForCounts(m_conversionTwo.count, 2, {CountLabel::Base});

    auto* page = new QWidget;
    // Each button points at its target panel. <=二星转三星 reads the right-hand 二星 box and fills the
    // left 三星 panel; 三星转二星=> does the reverse.
    auto* toThree = AddButton(page, "按钮4", "<=二星转三星");
    connect(toThree, &QPushButton::clicked, this, &ListConversionWindow::onConvertTwoToThreeStarClicked);
    auto* toTwo = AddButton(page, "按钮3", "三星转二星=>");
    connect(toTwo, &QPushButton::clicked, this, &ListConversionWindow::onConvertThreeToTwoStarClicked);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(toThree);
    middle->addWidget(toTwo);
    middle->addSpacing(24);
    // This 全部清空 button is left unconnected here; the constructor wires it by its name 按钮8.
    middle->addWidget(AddButton(page, "按钮8", "全部清空"));
    middle->addStretch();

    auto* layout = new QHBoxLayout(page);
    layout->addWidget(m_conversionThree.group, 1);
    layout->addLayout(middle);
    layout->addWidget(m_conversionTwo.group, 1);
    return page;
}

QWidget* ListConversionWindow::buildIntersectionPage()
{
    // On the intersection page an empty box is refused, and the notices carry no icon.
    const CopyRule copyRule{kRefusesEmpty, Dialogs::Icon::None};
    m_intersectionThree = makeListGroup("三星", "编辑框6", "透明标签9", "按钮9", "按钮17", "复制", copyRule);
    m_intersectionTwo = makeListGroup("二星", "编辑框7", "透明标签10", "按钮10", "按钮18", "复制", copyRule);
    // A null caption gives an untitled group; the heading label inserted below takes the caption's
    // place, and this panel's copy button reads 复制大底.
    m_intersection = makeListGroup(nullptr, "编辑框8", "透明标签14", "按钮13", "按钮14", "复制大底", copyRule);
    KeepRoomForCounts(m_intersection.count, 3, {CountLabel::Plain});
    auto* heading = Named(new QLabel(QStringLiteral("交集结果")), "透明标签13");
    // makeListGroup always gives the group a QVBoxLayout, so this cast holds. Index 0 puts the
    // heading above the box.
    static_cast<QVBoxLayout*>(m_intersection.group->layout())->insertWidget(0, heading);

    auto* page = new QWidget;
    auto* intersect = AddButton(page, "按钮11", "开始交集");
    connect(intersect, &QPushButton::clicked, this, &ListConversionWindow::onIntersectThreeWithTwoStarClicked);
    auto* actions = new QHBoxLayout;
    actions->addWidget(intersect);
    // Like 按钮8, this 全部清空 button is wired in the constructor by its name 按钮12.
    actions->addWidget(AddButton(page, "按钮12", "全部清空"));

    auto* right = new QVBoxLayout;
    right->addWidget(m_intersectionTwo.group, 1);
    right->addLayout(actions);
    right->addWidget(m_intersection.group, 1);
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(m_intersectionThree.group, 1);
    layout->addLayout(right, 1);
    return page;
}

ListConversionWindow::ListPanel ListConversionWindow::makeListGroup(const char* caption, const char* box,
                                                                    const char* count, const char* clear,
                                                                    const char* copyName, const char* copyCaption,
                                                                    CopyRule rule)
{
    ListPanel panel;
    // A null caption yields an empty QString, giving a group with no title.
    panel.group = new QGroupBox(caption ? ToQString(caption) : QString());
    panel.box = ListBox(box, panel.group);
    panel.count = Named(new QLabel(panel.group), count);
    panel.count->setMinimumHeight(panel.count->fontMetrics().height());  // no jump when a count appears

    auto* copyButton = AddButton(panel.group, copyName, copyCaption);
    // The lambda copies panel and rule by value, so the button keeps working after this local
    // ListPanel is gone. The pointers inside it are the panel's own widgets.
    connect(copyButton, &QPushButton::clicked, this, [this, panel, rule] { copy(panel, rule); });
    auto* buttons = new QHBoxLayout;
    // The 清空 button gets only its objectName here; connectClear later finds it by that name.
    buttons->addWidget(AddButton(panel.group, clear, "清空"));
    buttons->addWidget(copyButton);

    auto* layout = new QVBoxLayout(panel.group);
    layout->addWidget(panel.box);
    layout->addWidget(panel.count);
    layout->addLayout(buttons);
    return panel;
}

void ListConversionWindow::connectClear(const char* button, std::initializer_list<ListPanel> panels)
{
    // findChild searches every descendant of the window by objectName. If nothing matches it
    // returns null and the connection is not made.
    connect(findChild<QPushButton*>(ToQString(button)), &QPushButton::clicked, this,
            [list = std::vector<ListPanel>(panels)] {
                for (const ListPanel& panel : list)
                    showList(panel, QString(), QString());
            });
}

// Writes the list and the count label together; clearing passes two empty strings.
void ListConversionWindow::showList(const ListPanel& panel, const QString& list, const QString& count)
{
    panel.box->setPlainText(list);
    panel.count->setText(count);
}

void ListConversionWindow::copy(const ListPanel& panel, CopyRule rule)
{
    const QString text = panel.box->toPlainText();
    // Only refusesEmpty guards against an empty box. With it false, an empty box still replaces
    // the clipboard with an empty string and reports 复制成功.
    if (rule.refusesEmpty && text.isEmpty()) {
        Dialogs::instance().notice(this, kMessageTitle, QStringLiteral("没有可复制的内容！"), rule.icon);
        return;
    }
    QGuiApplication::clipboard()->setText(text);
    Dialogs::instance().notice(this, kMessageTitle, QStringLiteral("复制成功！"), rule.icon);
}

void ListConversionWindow::onConvertThreeToTwoStarClicked()
{
    // Reads the left 三星 box and overwrites both the list and the count of the right 二星 panel; the
    // source box is left unchanged.
    const NumberList result = ThreeToTwoStar(m_conversionThree.box->toPlainText().toStdString());
    showList(m_conversionTwo, ToQString(result.text()), ToQString(CountText(CountLabel::Base, result.count())));
}

void ListConversionWindow::onConvertTwoToThreeStarClicked()
{
    const NumberList result = TwoToThreeStar(m_conversionTwo.box->toPlainText().toStdString());
    showList(m_conversionThree, ToQString(result.text()), ToQString(CountText(CountLabel::Base, result.count())));
}

void ListConversionWindow::onIntersectThreeWithTwoStarClicked()
{
    // An empty 三星 box makes the button do nothing, with no message, and any earlier result stays.
    // An empty 二星 box is still passed on.
    const QString threeStar = m_intersectionThree.box->toPlainText();
    if (threeStar.isEmpty())
        return;
    const NumberList result =
        IntersectThreeWithTwoStar(threeStar.toStdString(), m_intersectionTwo.box->toPlainText().toStdString());
    // The intersection count uses the Plain wording, matching the room kept for it on the page.
    showList(m_intersection, ToQString(result.text()), ToQString(CountText(CountLabel::Plain, result.count())));
}

}  // namespace karovi
