/*
 * Builds the two-star shrink window and turns its controls into a TwoStarSettings for
 * RunTwoStarFilter. The constructor lays out the base list, the result group and three tabs, whose
 * builders fill the member pointers. It then creates hidden check boxes and a start list, which
 * follow the visible texts through textChanged connections. shrink reads every control through
 * settingsFromControls, runs the filter and writes the start list, the after-kill list and the
 * final list back into their boxes. Digit kills live in m_digitKills and the buttons only display
 * them. Typed lists are rewritten by eventFilter when focus moves elsewhere.
 */
#include "tools2/ui/TwoStarFilterWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "platform/ui/Dialogs.h"
#include "platform/ui/ShowToolWindow.h"
#include "numbertools/ui/AbListPage.h"
#include "numbertools/ui/CountLabels.h"
#include "numbertools/ui/NumberToolWidgets.h"

namespace karovi {
namespace {

// A fixed 32 by 22 清 button whose objectName comes from the rule group or position row tables.
QPushButton* ClearButton(std::string_view name, QWidget* parent)
{
    auto* button = Named(new QPushButton(QStringLiteral("清"), parent), name);
    button->setFixedSize(32, 22);
    return button;
}

// Where each check-box group stands: its page and how many boxes a row holds.
struct RuleGroupPlace {
    TwoStarRuleGroupId id;
    // Boxes per grid row. The group's clear button takes the column at index columns, just after
    // the last box.
    int columns;
};
// The basic page's groups, from top to bottom. Each id appears in only one of these two tables,
// and together the tables cover all eight groups, so every entry of m_ruleBoxes gets its boxes.
constexpr RuleGroupPlace kBasicGroups[] = {
    {TwoStarRuleGroupId::Shapes, 5},
    {TwoStarRuleGroupId::Spans, 5},
    {TwoStarRuleGroupId::Sums, 7},
    {TwoStarRuleGroupId::SumTails, 5},
};
// Placed two per grid row from row 1: Primes and Parities in row 1, Sizes and Roads in row 2,
// under the two junk groups in row 0.
constexpr RuleGroupPlace kMoreGroups[] = {
    {TwoStarRuleGroupId::Primes, 4},
    {TwoStarRuleGroupId::Parities, 4},
    {TwoStarRuleGroupId::Sizes, 4},
    {TwoStarRuleGroupId::Roads, 5},
};

// Row 0 of the digit grid is the tens position and row 1 the units; kPositionRows and
// m_digitButtons follow the same order.
constexpr PairPosition kPositions[] = {PairPosition::Tens, PairPosition::Units};

struct PositionRow {
    const char* caption;
    const char* label;
    const char* buttonPrefix;
    const char* clearButton;
};
constexpr PositionRow kPositionRows[] = {
    {"十位", "透明标签21", "按钮_十位", "按钮_十位清"},
    {"个位", "透明标签22", "按钮_个位", "按钮_个位清"},
};

// The digit buttons show a killed digit greyed and sunk.
constexpr auto kDigitButtonStyle =
    "QPushButton { border: 1px solid #8a8a8a; border-radius: 2px; background: #fdfdfd; }"
    "QPushButton:checked { color: #b0b0b0; background: #d6d6d6; border-color: #b8b8b8; }";

}  // namespace

TwoStarFilterWindow::TwoStarFilterWindow(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("二星缩水工具"));
    setWindowTitle(QStringLiteral("Karovi-二星缩水工具"));

    auto* baseGroup = Named(new QGroupBox(QStringLiteral("大底"), this), "分组框13");
    m_base = ListBox("编辑框2", baseGroup);
    auto* openButton = Named(new QPushButton(QStringLiteral("打开文本"), baseGroup), "按钮1");
    m_baseCount = Named(new QLabel(baseGroup), "标签11");
    KeepRoomForCounts(m_baseCount, 2, {CountLabel::Base});
    auto* baseLayout = new QVBoxLayout(baseGroup);
    baseLayout->addWidget(m_base);
    baseLayout->addWidget(openButton);
    baseLayout->addWidget(m_baseCount);

    auto* resultGroup = Named(new QGroupBox(QStringLiteral("缩水结果"), this), "分组框1");
    // The working list and the list after the digit buttons are kept for the run; the final
    // list is the one the group shows.
    m_working = ListBox("编辑框过程", resultGroup);
    // Only m_result stays visible. The two boxes hidden below exist only to hold intermediate
    // lists written by shrink.
    m_afterKills = ListBox("编辑框过程1", resultGroup);
    m_result = ListBox("编辑框过程2", resultGroup);
    m_working->hide();
    m_afterKills->hide();
    m_resultCount = Named(new QLabel(resultGroup), "标签_显示组数");
    KeepRoomForCounts(m_resultCount, 2, {CountLabel::Groups, CountLabel::Remaining});
    auto* resultLayout = new QVBoxLayout(resultGroup);
    resultLayout->addWidget(m_result);
    resultLayout->addWidget(m_resultCount);

    auto* buttonGroup = Named(new QGroupBox(this), "分组框20");
    auto* shrinkButton = Named(new QPushButton(QStringLiteral("缩水"), buttonGroup), "按钮_缩水");
    auto* copyButton = Named(new QPushButton(QStringLiteral("复制"), buttonGroup), "按钮_复制大底");
    auto* clearAllButton = Named(new QPushButton(QStringLiteral("全清"), buttonGroup), "按钮_全清");
    auto* buttonLayout = new QHBoxLayout(buttonGroup);
    for (QPushButton* button : {shrinkButton, copyButton, clearAllButton})
        buttonLayout->addWidget(button);

    auto* tabs = Named(new QTabWidget(this), "高级选择夹1");
    tabs->addTab(buildBasicPage(), QStringLiteral("基本设置"));
    tabs->addTab(buildMorePage(), QStringLiteral("更多设置"));
    tabs->addTab(buildListPage(), QStringLiteral("号码交集"));

    // The hidden controls must exist before the connections below, whose handlers tick or untick
    // them on every text change.
    buildHiddenControls();

    auto* left = new QVBoxLayout;
    left->addWidget(baseGroup, 2);
    left->addWidget(resultGroup, 3);
    left->addWidget(buttonGroup);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 2);
    layout->addWidget(tabs, 5);

    connect(openButton, &QPushButton::clicked, this, &TwoStarFilterWindow::openBaseFile);
    connect(shrinkButton, &QPushButton::clicked, this, &TwoStarFilterWindow::shrink);
    connect(copyButton, &QPushButton::clicked, this, &TwoStarFilterWindow::copyResult);
    connect(clearAllButton, &QPushButton::clicked, this, &TwoStarFilterWindow::clearAll);

    // The hidden boxes follow the texts they depend on, whoever writes them.
    connect(m_base, &QPlainTextEdit::textChanged, this,
            [this] { m_useBase->setChecked(!m_base->document()->isEmpty()); });
    // Any kill digit text ticks the hidden kill box captioned 必出0个, and clearing the text unticks
    // it.
    connect(m_killDigits, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_killCounts[0]->setChecked(!text.isEmpty()); });
    // Any banker digit text ticks the banker boxes captioned 必出1个 and 必出2个, and clearing the text
    // unticks both.
    connect(m_bankerDigits, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_bankerCounts[1]->setChecked(!text.isEmpty());
        m_bankerCounts[2]->setChecked(!text.isEmpty());
    });

    // Only these four boxes are filtered; eventFilter rewrites each one and its count when
    // LeavesForAnotherControl reports the event.
    for (QPlainTextEdit* box : {m_base, m_junkSingles, m_listA, m_listB})
        box->installEventFilter(this);
}

TwoStarFilterWindow* OpenTwoStarFilterWindow(QWidget* owner)
{
    return ShowToolWindow(new TwoStarFilterWindow(owner));
}

QWidget* TwoStarFilterWindow::buildBasicPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(buildDigitGroup());
    for (const RuleGroupPlace& place : kBasicGroups)
        layout->addWidget(buildRuleGroup(place.id, place.columns));
    layout->addStretch();
    return page;
}

QWidget* TwoStarFilterWindow::buildMorePage()
{
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    layout->addWidget(buildJunkSinglesGroup(), 0, 0);
    layout->addWidget(buildJunkRowsGroup(), 0, 1);
    // With i = 3, Roads lands at row 1 + 3 / 2 = 2, column 3 % 2 = 1.
    for (int i = 0; i < std::ssize(kMoreGroups); ++i)
        layout->addWidget(buildRuleGroup(kMoreGroups[i].id, kMoreGroups[i].columns), 1 + i / 2, i % 2);
    // Row 3 is empty and takes all spare height, so rows 0 to 2 keep their natural size.
    layout->setRowStretch(3, 1);
    return page;
}

QWidget* TwoStarFilterWindow::buildListPage()
{
    // BuildAbListPage is called with 2 and two callbacks. The A and B boxes and count labels it
    // returns are kept for eventFilter, runListOperation and clearAb.
    const AbListPage built = BuildAbListPage(
        2, [this](ListOperation operation) { runListOperation(operation); }, [this] { clearAb(); });
    m_listA = built.a.box;
    m_countA = built.a.count;
    m_listB = built.b.box;
    m_countB = built.b.count;
    return built.page;
}

QGroupBox* TwoStarFilterWindow::buildDigitGroup()
{
    auto* group = Named(new QGroupBox(this), "分组框2");
    auto* layout = new QGridLayout(group);
    layout->setHorizontalSpacing(2);

    m_killDigits = Named(new QLineEdit(group), "编辑框过滤1");
    m_bankerDigits = Named(new QLineEdit(group), "编辑框过滤2");
    for (QLineEdit* digits : {m_killDigits, m_bankerDigits})
        digits->setMaximumWidth(110);
    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("杀码："), group));
    filters->addWidget(m_killDigits);
    filters->addSpacing(12);
    filters->addWidget(new QLabel(QStringLiteral("胆码："), group));
    filters->addWidget(m_bankerDigits);
    filters->addStretch();
    layout->addLayout(filters, 0, 0, 1, 12);

    // Grid rows 1 and 2 hold a position label in column 0, digit buttons 0 to 9 in columns 1 to 10
    // and the 清 button in column 11. The filter line edits in row 0 span the 12 columns.
    for (int row = 0; row < 2; ++row) {
        const PositionRow& info = kPositionRows[row];
        const PairPosition position = kPositions[row];
        layout->addWidget(Named(new QLabel(QString::fromUtf8(info.caption), group), info.label), row + 1, 0);
        for (int digit = 0; digit < 10; ++digit) {
            auto* button = Named(new QPushButton(QString::number(digit), group),
                                 std::string(info.buttonPrefix) + char('0' + digit));
            button->setCheckable(true);
            button->setFixedSize(22, 22);
            button->setStyleSheet(QString::fromUtf8(kDigitButtonStyle));
            // The handler ignores the button's own checked state: toggleDigit flips m_digitKills,
            // and showDigitKills then resets every button from that model.
            connect(button, &QPushButton::clicked, this, [this, position, digit] { toggleDigit(position, digit); });
            layout->addWidget(button, row + 1, digit + 1);
            // Tens buttons take indices 0 to 9 and units buttons 10 to 19; units digit 3, for
            // example, is index 1 * 10 + 3 = 13.
            m_digitButtons[static_cast<std::size_t>(row * 10 + digit)] = button;
        }
        auto* clear = ClearButton(info.clearButton, group);
        connect(clear, &QPushButton::clicked, this, [this, position] { clearDigits(position); });
        layout->addWidget(clear, row + 1, 11);
    }
    layout->setColumnStretch(12, 1);
    return group;
}

QGroupBox* TwoStarFilterWindow::buildRuleGroup(TwoStarRuleGroupId id, int columns)
{
    const TwoStarRuleGroup& rules = TwoStarRuleGroupOf(id);
    auto* group = Named(new QGroupBox(ToQString(rules.caption), this), rules.groupBox);
    auto* layout = new QGridLayout(group);
    // Boxes are appended in the order of rules.rules under the index of id, so
    // m_ruleBoxes[group][i] is rule i of that group. settingsFromControls relies on this when it
    // fills ticked.
    std::vector<QCheckBox*>& boxes = m_ruleBoxes[static_cast<std::size_t>(id)];
    for (const TwoStarRule& rule : rules.rules) {
        const int i = static_cast<int>(boxes.size());
        auto* box = Named(new QCheckBox(ToQString(rule.caption), group), rule.box);
        // Placement is row-major: with 7 columns, the ninth box (i = 8) goes to row 1, column 1.
        layout->addWidget(box, i / columns, i % columns);
        boxes.push_back(box);
    }
    auto* clear = ClearButton(rules.clearButton, group);
    connect(clear, &QPushButton::clicked, this, [this, id] { clearRuleGroup(id); });
    // The clear button sits at the top right of row 0, and the stretch on its column absorbs any
    // extra width.
    layout->addWidget(clear, 0, columns, Qt::AlignRight | Qt::AlignTop);
    layout->setColumnStretch(columns, 1);
    return group;
}

QGroupBox* TwoStarFilterWindow::buildJunkSinglesGroup()
{
    auto* group = Named(new QGroupBox(QStringLiteral("杀垃圾单式"), this), "分组框21");
    m_junkSingles = ListBox("编辑框_垃圾单式", group);
    m_junkSinglesCount = Named(new QLabel(group), "透明标签25");
    KeepRoomForCounts(m_junkSinglesCount, 2, {CountLabel::Entered});
    auto* clear = ClearButton("按钮_复式清1", group);
    connect(clear, &QPushButton::clicked, this, &TwoStarFilterWindow::clearJunkSingles);
    auto* layout = new QGridLayout(group);
    layout->addWidget(m_junkSingles, 0, 0, 1, 2);
    layout->addWidget(m_junkSinglesCount, 1, 0);
    layout->addWidget(clear, 1, 1);
    return group;
}

QGroupBox* TwoStarFilterWindow::buildJunkRowsGroup()
{
    auto* group = Named(new QGroupBox(QStringLiteral("杀垃圾复试"), this), "分组框10");
    auto* layout = new QGridLayout(group);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 2; ++column) {
            // Names run 编辑框_垃圾十位1 to 3 and 编辑框_垃圾个位1 to 3. m_junkRows[row][0] is the tens box and
            // [1] the units box, with labels in grid columns 0 and 2 and boxes in 1 and 3.
            const std::string name = std::string(column == 0 ? "编辑框_垃圾十位" : "编辑框_垃圾个位") + char('1' + row);
            auto* box = Named(new QLineEdit(group), name);
            layout->addWidget(new QLabel(column == 0 ? QStringLiteral("十位") : QStringLiteral("个位"), group), row,
                              column * 2);
            layout->addWidget(box, row, column * 2 + 1);
            m_junkRows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = box;
        }
    }
    auto* clear = ClearButton("按钮_复式清", group);
    connect(clear, &QPushButton::clicked, this, &TwoStarFilterWindow::clearJunkRows);
    // Row 3, column 3 puts the clear button under the units boxes.
    layout->addWidget(clear, 3, 3, Qt::AlignRight);
    return group;
}

void TwoStarFilterWindow::buildHiddenControls()
{
    // Flags and the start list that the run reads; the user never sees them.
    m_useBase = Named(new QCheckBox(QStringLiteral("大底"), this), "选择框_大底");
    // The start list begins as NumberList::All(2).text(), and every shrink overwrites it.
    // runListOperation reads it, so a list operation run before any shrink works on this initial
    // text.
    m_startList = Named(new QPlainTextEdit(QString::fromStdString(NumberList::All(2).text()), this), "编辑框_号码");
    const char* killNames[] = {"选择框_出0个1", "选择框_出1个1", "选择框_出2个1"};
    const char* bankerNames[] = {"选择框_出0个2", "选择框_出1个2", "选择框_出2个2"};
    // Kill and banker boxes share the captions 必出0个 to 必出2个 and differ only by objectName.
    for (int count = 0; count < 3; ++count) {
        const QString caption = QStringLiteral("必出%1个").arg(count);
        m_killCounts[static_cast<std::size_t>(count)] = Named(new QCheckBox(caption, this), killNames[count]);
        m_bankerCounts[static_cast<std::size_t>(count)] = Named(new QCheckBox(caption, this), bankerNames[count]);
    }
    for (QWidget* hidden : std::initializer_list<QWidget*>{m_useBase, m_startList, m_killCounts[0], m_killCounts[1],
                                                           m_killCounts[2], m_bankerCounts[0], m_bankerCounts[1],
                                                           m_bankerCounts[2]})
        hidden->hide();
}

TwoStarSettings TwoStarFilterWindow::settingsFromControls() const
{
    TwoStarSettings settings;
    // useBase comes from the hidden box, which follows whether m_base holds any text, not from a
    // visible control.
    settings.useBase = m_useBase->isChecked();
    settings.baseList = m_base->toPlainText().toStdString();
    settings.kill.digits = m_killDigits->text().toStdString();
    settings.banker.digits = m_bankerDigits->text().toStdString();
    for (std::size_t count = 0; count < 3; ++count) {
        settings.kill.keep[count] = m_killCounts[count]->isChecked();
        settings.banker.keep[count] = m_bankerCounts[count]->isChecked();
    }
    // Indices line up with TwoStarRuleGroupId and rule order, as buildRuleGroup appended them.
    for (std::size_t group = 0; group < m_ruleBoxes.size(); ++group)
        for (std::size_t box = 0; box < m_ruleBoxes[group].size(); ++box)
            settings.ticked[group][box] = m_ruleBoxes[group][box]->isChecked();
    settings.junkSingles = m_junkSingles->toPlainText().toStdString();
    for (std::size_t row = 0; row < m_junkRows.size(); ++row)
        settings.junkRows[row] = {m_junkRows[row][0]->text().toStdString(), m_junkRows[row][1]->text().toStdString()};
    // Digit kills are read from the model m_digitKills, not from the buttons, which only mirror
    // it.
    settings.digitKills = m_digitKills;
    return settings;
}

void TwoStarFilterWindow::shrink()
{
    const TwoStarResult result = RunTwoStarFilter(settingsFromControls());
    m_startList->setPlainText(QString::fromStdString(result.startList));
    const QString afterKills = QString::fromStdString(result.afterKills);
    // Both hidden boxes receive the same after-kill list.
    m_working->setPlainText(afterKills);
    m_afterKills->setPlainText(afterKills);
    showResult(QString::fromStdString(result.finalList), QString::fromStdString(result.countText));
}

void TwoStarFilterWindow::showResult(const QString& list, const QString& countText)
{
    m_result->setPlainText(list);
    m_resultCount->setText(countText);
}

void TwoStarFilterWindow::toggleDigit(PairPosition position, int digit)
{
    m_digitKills.toggle(position, digit);
    showDigitKills();
}

void TwoStarFilterWindow::clearDigits(PairPosition position)
{
    m_digitKills.clear(position);
    showDigitKills();
}

void TwoStarFilterWindow::showDigitKills()
{
    // Redraws all twenty buttons from m_digitKills, which also undoes the flip a checkable button
    // gives itself when clicked.
    for (int row = 0; row < 2; ++row)
        for (int digit = 0; digit < 10; ++digit)
            m_digitButtons[static_cast<std::size_t>(row * 10 + digit)]->setChecked(
                m_digitKills.killed(kPositions[row], digit));
}

void TwoStarFilterWindow::clearRuleGroup(TwoStarRuleGroupId group)
{
    for (QCheckBox* box : m_ruleBoxes[static_cast<std::size_t>(group)])
        box->setChecked(false);
}

void TwoStarFilterWindow::clearJunkRows()
{
    for (auto& row : m_junkRows)
        for (QLineEdit* box : row)
            box->clear();
}

void TwoStarFilterWindow::clearJunkSingles() { m_junkSingles->clear(); }

void TwoStarFilterWindow::clearAll()
{
    // Only the result, the after-kill box, the digit kills, every rule group, the junk rows and
    // the result count are cleared. The base list, the kill and banker digit texts, junk singles,
    // the A/B lists, m_working and the start list keep their text.
    m_result->clear();
    m_afterKills->clear();
    for (PairPosition position : kPositions)
        clearDigits(position);
    // TwoStarRuleGroups spans all eight groups, so every rule box is unticked.
    for (const TwoStarRuleGroup& group : TwoStarRuleGroups())
        clearRuleGroup(group.id);
    clearJunkRows();
    m_resultCount->clear();
}

void TwoStarFilterWindow::clearAb()
{
    m_listA->clear();
    m_listB->clear();
}

bool TwoStarFilterWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The event is always passed on to QWidget::eventFilter afterwards, so this rewriting never
    // consumes it.
    if (LeavesForAnotherControl(*event)) {
        // Unlike normaliseInput, normaliseBase has no empty check, and its label uses the Base
        // wording.
        if (watched == m_base)
            normaliseBase();
        else if (watched == m_junkSingles)
            normaliseInput(m_junkSingles, m_junkSinglesCount);
        else if (watched == m_listA)
            normaliseInput(m_listA, m_countA);
        else if (watched == m_listB)
            normaliseInput(m_listB, m_countB);
    }
    return QWidget::eventFilter(watched, event);
}

void TwoStarFilterWindow::normaliseInput(QPlainTextEdit* box, QLabel* count)
{
    // An empty box only clears its count label. Otherwise the box is rewritten as ReadTwoStarList
    // reads it, and the count uses the Entered wording.
    if (box->document()->isEmpty()) {
        count->clear();
        return;
    }
    const NumberList list = ReadTwoStarList(box->toPlainText().toStdString());
    box->setPlainText(QString::fromStdString(list.text()));
    count->setText(QString::fromStdString(CountText(CountLabel::Entered, list.count())));
}

void TwoStarFilterWindow::normaliseBase()
{
    const NumberList list = ReadTwoStarList(m_base->toPlainText().toStdString());
    // Writing m_base emits textChanged, which sets the hidden 大底 box from whether the text is
    // empty.
    m_base->setPlainText(QString::fromStdString(list.text()));
    m_baseCount->setText(QString::fromStdString(CountText(CountLabel::Base, list.count())));
}

void TwoStarFilterWindow::runListOperation(ListOperation operation)
{
    // Combines A and B with the current start list. The answer replaces the visible result and
    // gets a Remaining count, while m_startList and the hidden boxes are left alone.
    const NumberList list = RunTwoStarListOperation(operation, m_listA->toPlainText().toStdString(),
                                                    m_listB->toPlainText().toStdString(),
                                                    m_startList->toPlainText().toStdString());
    showResult(QString::fromStdString(list.text()),
               QString::fromStdString(CountText(CountLabel::Remaining, list.count())));
}

void TwoStarFilterWindow::copyResult()
{
    Dialogs& dialogs = Dialogs::instance();
    const QString list = m_result->toPlainText();
    // An empty result is refused. Both this refusal and the success notice use the Question icon.
    if (list.isEmpty()) {
        dialogs.notice(this, QStringLiteral("错误"), QStringLiteral("你还没缩水呢，亲！"), Dialogs::Icon::Question);
        return;
    }
    QApplication::clipboard()->setText(list);
    dialogs.notice(this, QStringLiteral("成功"), QStringLiteral("复制成功！"), Dialogs::Icon::Question);
}

void TwoStarFilterWindow::openBaseFile()
{
    const std::optional<NumberList> list =
        OpenListFile(this, QStringLiteral("打开文本"), QStringLiteral("(*.txt);;(*.ini)"), ReadTwoStarList);
    if (!list)
        return;
    m_base->setPlainText(QString::fromStdString(list->text()));
    // normaliseBase reads the text just written once more and updates the Base count label.
    normaliseBase();
}

}  // namespace karovi
