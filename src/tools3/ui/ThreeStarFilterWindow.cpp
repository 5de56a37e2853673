/*
 * Builds the 三星缩水工具 window: a column for the user's own base list, four tabs of filter controls
 * made from the ThreeStarControls tables, and a result column with the run, copy and prize
 * buttons. The widgets it keeps are filed by group id or enum value, and settingsFromControls
 * walks those stores to fill one ThreeStarSettings. startFilter hands that copy to m_filter, whose
 * progress and result callbacks update the bar, result box and summary; the start button stays
 * disabled until a result arrives. Digit labels hold no state: a press toggles DigitSelection,
 * whose changed signal recolours them. The four list boxes are normalised through an event filter.
 */
#include "tools3/ui/ThreeStarFilterWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>

#include "platform/ui/Dialogs.h"
#include "platform/ui/OneLineLabel.h"
#include "platform/ui/ShowToolWindow.h"
#include "numbertools/ui/AbListPage.h"
#include "numbertools/ui/CountLabels.h"
#include "numbertools/ui/NumberToolWidgets.h"
#include "tools3/PrizeCheck.h"
#include "tools3/ui/DigitLabel.h"
#include "tools3/ui/ThreeStarControls.h"

namespace karovi {
namespace {

// Sized to its caption plus 16 pixels, so the button never stretches past its caption.
QPushButton* ClearButton(std::string_view name, QWidget* parent, const QString& caption = QStringLiteral("清"))
{
    auto* button = Named(new QPushButton(caption, parent), name);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(caption) + 16);
    return button;
}

// The close grid every group of the window lays out its controls in.
QGridLayout* CompactGrid(QWidget* group)
{
    auto* layout = new QGridLayout(group);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    return layout;
}

// The title of the prize check's and the copy's messages.
constexpr auto kNoticeTitle = "提示";

// A tab page: its groups in rows, top to bottom.
QWidget* Page(std::initializer_list<std::initializer_list<QWidget*>> rows)
{
    // Each inner list becomes one horizontal line of groups; the closing stretch keeps the lines
    // at the top when the tab is taller than they are.
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    for (const auto& row : rows) {
        auto* line = new QHBoxLayout;
        line->setSpacing(4);
        for (QWidget* group : row)
            line->addWidget(group);
        layout->addLayout(line);
    }
    layout->addStretch();
    return page;
}

}  // namespace

ThreeStarFilterWindow::ThreeStarFilterWindow(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("三星缩水工具"));
    setWindowTitle(QStringLiteral("Karovi-三星缩水工具  "));
    // Close rows of small boxes: the caption stands right beside its box.
    setStyleSheet(QStringLiteral("QCheckBox { spacing: 2px; }"));
    // Must come before the page builders: buildCheckGroup stores each group's boxes at
    // m_checkBoxes[id], which needs the slot to exist.
    m_checkBoxes.resize(ThreeStarCheckGroups().size());

    auto* tabs = Named(new QTabWidget(this), "高级选择夹1");
    tabs->addTab(buildBasicPage(), QStringLiteral("基本组建"));
    tabs->addTab(buildGeneralPage(), QStringLiteral("常规设置"));
    tabs->addTab(buildMorePage(), QStringLiteral("更多设置"));
    tabs->addTab(buildListPage(), QStringLiteral("号码交集"));

    m_progress = Named(new QProgressBar(this), "进度条1");
    // showResult fills the bar to this same maximum at the end of a run.
    m_progress->setRange(0, kFilterProgressMaximum);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(14);
    // The bar shows only while a run lasts; its place stays, so nothing moves when it shows.
    QSizePolicy keepPlace = m_progress->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    m_progress->setSizePolicy(keepPlace);
    m_progress->hide();

    auto* columns = new QHBoxLayout;
    columns->setSpacing(4);
    columns->addWidget(buildBaseColumn());
    // Only the tabs take extra width; both side columns get fixed widths.
    columns->addWidget(tabs, 1);
    columns->addWidget(buildResultColumn());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    layout->addLayout(columns, 1);
    layout->addWidget(m_progress);
    resize(810, 499);

    // The four ListInputs are filled by the builders above, so the filter can only be installed
    // now; eventFilter normalises whichever of them an event concerns.
    for (const ListInput* input : {&m_base, &m_junk, &m_listA, &m_listB})
        input->box->installEventFilter(this);

    // Labels are recoloured only from this signal, so every change of a pick, by a press or by a
    // 清, reaches its label. m_digitLabels is complete here, since every digit row was built above.
    connect(&m_digits, &DigitSelection::changed, this, [this](DigitRow row, int digit, bool picked) {
        m_digitLabels[static_cast<std::size_t>(row)][static_cast<std::size_t>(digit)]->showPicked(picked);
    });
}

ThreeStarFilterWindow* OpenThreeStarFilterWindow(QWidget* owner)
{
    return ShowToolWindow(new ThreeStarFilterWindow(owner));
}

QWidget* ThreeStarFilterWindow::buildBaseColumn()
{
    auto* group = Named(new QGroupBox(this), "分组框20");
    m_base = {ListBox("编辑框结果1", group), Named(new QLabel(group), "标签24"), ItemPatterns::Separated};
    KeepRoomForCounts(m_base.count, 3, {CountLabel::Entered});
    m_useBase = Named(new QCheckBox(QStringLiteral("选择大底"), group), "选择框_大底");
    m_browse = Named(new QPushButton(QStringLiteral("大底浏览"), group), "按钮大底浏览");
    // Browsing stays off until 选择大底 is ticked; chooseBase keeps the two in step.
    m_browse->setEnabled(false);
    auto* clear = Named(new QPushButton(QStringLiteral("清空大底"), group), "按钮1");

    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_base.box, 1);
    layout->addWidget(m_base.count);
    layout->addWidget(m_useBase);
    layout->addWidget(m_browse);
    layout->addWidget(clear);
    // Narrow, but never narrower than its count.
    group->setFixedWidth(std::max(100, group->minimumSizeHint().width()));

    connect(m_useBase, &QCheckBox::toggled, this, &ThreeStarFilterWindow::chooseBase);
    connect(m_browse, &QPushButton::clicked, this, &ThreeStarFilterWindow::browseBase);
    // Clears the box and its count together; the 选择大底 tick is left as it is.
    connect(clear, &QPushButton::clicked, this, [this] {
        m_base.box->clear();
        m_base.count->clear();
    });
    return group;
}

QWidget* ThreeStarFilterWindow::buildResultColumn()
{
    auto* column = new QWidget(this);
    m_result = ListBox("编辑框结果", column);
    // A fresh window shows "*" here, so copying or a prize check before any run uses that text.
    m_result->setPlainText(QStringLiteral("*"));
    m_summary = Named(new QLabel(column), "标签15");
    // The longest it shows: a run that keeps every number, or a list operation's count of them.
    KeepRoomForTexts(m_summary, {ToQString(ThreeStarSummary(NumberList(3).range())),
                                 ToQString(CountText(CountLabel::Intersected, NumberList(3).range()))});
    m_summary->setMinimumHeight(m_summary->fontMetrics().lineSpacing());
    m_summary->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_start = Named(new QPushButton(QStringLiteral("缩水"), column), "按钮3");
    auto* copy = Named(new QPushButton(QStringLiteral("复制大抵"), column), "按钮2");
    auto* prize = Named(new QPushButton(QStringLiteral("兑奖匹配"), column), "按钮4");
    m_drawn = Named(new QLineEdit(column), "编辑框5");

    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    layout->addWidget(m_result, 1);
    layout->addWidget(m_summary);
    layout->addWidget(m_start);
    layout->addWidget(copy);
    layout->addWidget(prize);
    layout->addWidget(m_drawn);
    // Narrow, but never narrower than the summary.
    column->setFixedWidth(std::max(150, column->minimumSizeHint().width()));

    connect(m_start, &QPushButton::clicked, this, &ThreeStarFilterWindow::startFilter);
    connect(copy, &QPushButton::clicked, this, &ThreeStarFilterWindow::copyResult);
    connect(prize, &QPushButton::clicked, this, &ThreeStarFilterWindow::checkPrize);
    return column;
}

QWidget* ThreeStarFilterWindow::buildBasicPage()
{
    using Id = ThreeStarCheckGroupId;
    // Each inner list is one line of the 基本组建 tab: the two banker groups, then the position rows
    // beside 杀两码综合, then 合尾 and 跨度, then 和值 alone.
    return Page({{buildCheckGroup(Id::BankerOne), buildCheckGroup(Id::BankerTwo)},
                 {buildPositionRows(), buildPairValueGroup()},
                 {buildCheckGroup(Id::SumTails), buildCheckGroup(Id::Spans)},
                 {buildCheckGroup(Id::Sums)}});
}

QWidget* ThreeStarFilterWindow::buildGeneralPage()
{
    using Id = ThreeStarCheckGroupId;
    return Page({{buildCheckGroup(Id::GroupPairs), buildCheckGroup(Id::MixedShapes)},
                 {buildCheckGroup(Id::SizePatterns), buildCheckGroup(Id::ParityPatterns)},
                 {buildCheckGroup(Id::RoadPatterns)}});
}

QWidget* ThreeStarFilterWindow::buildMorePage()
{
    using Id = ThreeStarCheckGroupId;
    return Page({{buildJunkBaseGroup(), buildCompoundGroup(), buildComboGroup()},
                 {buildCheckGroup(Id::PairSumsBaiShiBaiGe)},
                 {buildCheckGroup(Id::PairSumsBaiShiShiGe)},
                 {buildCheckGroup(Id::PairSumsBaiGeShiGe)}});
}

QWidget* ThreeStarFilterWindow::buildListPage()
{
    // List operations and the A/B clear call back into this window. The page's boxes become
    // m_listA and m_listB so they get the same normalising as the other list boxes.
    const AbListPage built = BuildAbListPage(
        3, [this](ListOperation operation) { runListOperation(operation); }, [this] { clearAb(); });
    // As close as the window's other pages.
    built.page->layout()->setContentsMargins(4, 4, 4, 4);
    for (const AbList& list : {built.a, built.b})
        list.group->layout()->setContentsMargins(4, 2, 4, 2);
    m_listA = {built.a.box, built.a.count, ItemPatterns::Separated};
    m_listB = {built.b.box, built.b.count, ItemPatterns::Separated};
    return built.page;
}

QGroupBox* ThreeStarFilterWindow::buildCheckGroup(ThreeStarCheckGroupId id)
{
    // spec lives in the static table from ThreeStarCheckGroups, which is why the 清 lambda can
    // capture it by reference.
    const ThreeStarCheckGroup& spec = ThreeStarCheckGroupOf(id);
    auto* group = Named(new QGroupBox(ToQString(spec.caption), this), spec.name);
    auto* layout = CompactGrid(group);
    // Groups with fixed-size boxes sit tighter: 2 pixels between columns instead of 6.
    layout->setHorizontalSpacing(spec.boxWidth > 0 ? 2 : 6);
    int firstRow = 0;
    // The banker groups put their digit row on grid row 0 across all columns and start the boxes
    // on row 1.
    if (spec.digits) {
        layout->addWidget(buildDigitRow(*spec.digits, group), 0, 0, 1, spec.columns);
        firstRow = 1;
    }
    std::vector<QCheckBox*>& boxes = m_checkBoxes[static_cast<std::size_t>(spec.id)];
    for (const ThreeStarCheckBox& box : spec.boxes) {
        auto* check = Named(new QCheckBox(ToQString(box.caption), group), box.name);
        if (spec.boxWidth > 0) {
            check->setMinimumSize(spec.boxWidth, spec.boxHeight);
            check->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        }
        // A cell maps to row firstRow + cell / columns and column cell % columns. In 杀和值 (10
        // columns, no digits), sum 18's cell 20 lands on row 2, column 0.
        layout->addWidget(check, firstRow + box.cell / spec.columns, box.cell % spec.columns, 1, box.span);
        // Pushed in spec order, so boxes[i] and spec.boxes[i] describe the same box, which
        // settingsFromControls depends on.
        boxes.push_back(check);
    }
    if (!spec.clearButton.empty()) {
        auto* clear = ClearButton(spec.clearButton, group);
        connect(clear, &QPushButton::clicked, this, [this, &spec] { clearCheckGroup(spec); });
        // The 清 takes the extra column after the last box column, top right.
        layout->addWidget(clear, 0, spec.columns, Qt::AlignRight | Qt::AlignTop);
    }
    // Only that extra column stretches, so the boxes keep their natural widths and the 清 stays at
    // the right edge.
    layout->setColumnStretch(spec.columns, 1);
    return group;
}

QWidget* ThreeStarFilterWindow::buildDigitRow(DigitRow row, QWidget* parent)
{
    auto* strip = new QWidget(parent);
    auto* layout = new QHBoxLayout(strip);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int digit = 0; digit < 10; ++digit) {
        auto* label = Named(new DigitLabel(digit, strip), DigitLabelName(row, digit));
        // A press only toggles the selection; the colour changes when the changed signal comes
        // back.
        connect(label, &DigitLabel::pressed, this, [this, row, digit] { m_digits.toggle(row, digit); });
        layout->addWidget(label);
        // Filed by row and digit for the changed handler connected in the constructor.
        m_digitLabels[static_cast<std::size_t>(row)][static_cast<std::size_t>(digit)] = label;
    }
    return strip;
}

QWidget* ThreeStarFilterWindow::buildPositionRows()
{
    auto* frame = new QGroupBox(this);
    auto* layout = CompactGrid(frame);
    layout->setVerticalSpacing(0);
    int line = 0;
    for (const ThreeStarPositionRow& row : ThreeStarPositionRows()) {
        layout->addWidget(Named(new QLabel(ToQString(row.caption), frame), row.label), line, 0);
        layout->addWidget(buildDigitRow(row.row, frame), line, 1);
        auto* clear = ClearButton(row.clearButton, frame);
        // Clearing a row emits changed only for picked digits, and those labels then recolour.
        connect(clear, &QPushButton::clicked, this, [this, digits = row.row] { m_digits.clear(digits); });
        layout->addWidget(clear, line, 2);
        ++line;
    }
    return frame;
}

QGroupBox* ThreeStarFilterWindow::buildPairValueGroup()
{
    auto* group = Named(new QGroupBox(QStringLiteral("杀 两 码 综 合"), this), "分组框1");
    auto* layout = CompactGrid(group);
    for (const ThreeStarValueBox& value : ThreeStarValueBoxes()) {
        auto* box = Named(new QLineEdit(group), value.box);
        box->setFixedWidth(30);
        // Each table column takes two grid columns, caption then box, so table column 2 puts its
        // labels in grid column 4 and its boxes in grid column 5.
        layout->addWidget(Named(new QLabel(ToQString(value.caption), group), value.label), value.row, value.column * 2);
        layout->addWidget(box, value.row, value.column * 2 + 1);
        // Filed by PairValue, not by table order, so settingsFromControls copies the boxes into
        // pairValueKills in PairValue order.
        m_valueBoxes[static_cast<std::size_t>(value.value)] = box;
    }
    return group;
}

QGroupBox* ThreeStarFilterWindow::buildJunkBaseGroup()
{
    auto* group = Named(new QGroupBox(this), "分组框13");
    // Junk entries are read with ItemPatterns::Anywhere, unlike the Separated base and A/B lists.
    m_junk = {ListBox("编辑框_垃圾大底", group), Named(new QLabel(group), "标签2"), ItemPatterns::Anywhere};
    KeepRoomForCounts(m_junk.count, 3, {CountLabel::Entered});
    auto* clear = ClearButton("按钮_清空垃圾大底", group, QStringLiteral("清空"));
    connect(clear, &QPushButton::clicked, m_junk.box, &QPlainTextEdit::clear);
    auto* layout = CompactGrid(group);
    layout->addWidget(Named(new QLabel(QStringLiteral("垃圾大底"), group), "标签1"), 0, 0);
    layout->addWidget(clear, 0, 1, Qt::AlignRight);
    layout->addWidget(m_junk.box, 1, 0, 1, 2);
    layout->addWidget(m_junk.count, 2, 0, 1, 2);
    return group;
}

QGroupBox* ThreeStarFilterWindow::buildCompoundGroup()
{
    auto* group = Named(new QGroupBox(QStringLiteral("垃圾复式过滤"), this), "分组框10");
    auto* layout = CompactGrid(group);
    int row = 0;
    for (const ThreeStarCompoundBox& compound : ThreeStarCompoundBoxes()) {
        auto* box = Named(new QLineEdit(group), compound.box);
        box->setFixedWidth(70);
        layout->addWidget(Named(new QLabel(ToQString(compound.caption), group), compound.label), row, 0);
        layout->addWidget(box, row, 1);
        // The slot follows table order, so slots 0 to 2 hold 百, 十 and 个 and map straight onto
        // junkCompound.
        m_compoundBoxes[static_cast<std::size_t>(row)] = box;
        ++row;
    }
    auto* clear = ClearButton("按钮6", group);
    connect(clear, &QPushButton::clicked, this, [this] {
        for (QLineEdit* box : m_compoundBoxes)
            box->clear();
    });
    layout->addWidget(clear, row, 1, Qt::AlignRight);
    return group;
}

QGroupBox* ThreeStarFilterWindow::buildComboGroup()
{
    auto* group = Named(new QGroupBox(QStringLiteral("杀二码组合"), this), "分组框11");
    auto* layout = CompactGrid(group);
    QStringList pairs;
    for (const std::string& pair : ThreeStarComboPairs())
        pairs << ToQString(pair);
    int line = 0;
    for (const ThreeStarComboRow& row : ThreeStarComboRows()) {
        const auto pair = static_cast<std::size_t>(row.pair);
        auto* combo = Named(new QComboBox(group), row.combo);
        combo->addItems(pairs);
        // With no current item the combo shows loadText; clearCombos swaps this for clearedText.
        combo->setPlaceholderText(ToQString(row.loadText));
        combo->setCurrentIndex(-1);
        combo->setMaxVisibleItems(15);
        // An empty box, the "*" only shown: a literal "*" would move every pair off its slot.
        auto* box = Named(new QLineEdit(group), row.box);
        box->setPlaceholderText(QStringLiteral("*"));
        box->setMinimumWidth(90);
        // Each choice appends "pair,": choosing 12 then 34 leaves "12,34," in the box. activated
        // also fires when the user chooses the already-current item, so a pair can be appended
        // twice.
        connect(combo, &QComboBox::activated, this, [box, combo](int index) {
            box->setText(box->text() + combo->itemText(index) + QLatin1Char(','));
        });
        layout->addWidget(Named(new QLabel(ToQString(row.caption), group), row.label), line, 0);
        layout->addWidget(combo, line, 1);
        layout->addWidget(box, line, 2);
        // Both stores are filed by DigitPair, and settingsFromControls copies slot i into
        // twoDigitComboKills[i].
        m_combos[pair] = combo;
        m_comboBoxes[pair] = box;
        ++line;
    }
    auto* clear = ClearButton("按钮5", group);
    connect(clear, &QPushButton::clicked, this, &ThreeStarFilterWindow::clearCombos);
    layout->addWidget(clear, line, 2, Qt::AlignRight);
    return group;
}

bool ThreeStarFilterWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A list box is normalised when LeavesForAnotherControl accepts the event. The event still
    // goes on to the base handler afterwards.
    if (LeavesForAnotherControl(*event))
        for (const ListInput* input : {&m_base, &m_junk, &m_listA, &m_listB})
            if (watched == input->box)
                normalise(*input);
    return QWidget::eventFilter(watched, event);
}

NumberList ThreeStarFilterWindow::normalise(const ListInput& input)
{
    const QString text = input.box->toPlainText();
    // An empty box returns NumberList(3) without parsing and leaves the count label as it was.
    if (text.isEmpty())
        return NumberList(3);
    NumberList list = ReadNumberList(text.toStdString(), 3, input.patterns);
    const QString clean = QString::fromStdString(list.text());
    // The box is rewritten only when the cleaned text differs, so a box already in clean form is
    // left untouched.
    if (clean != text)
        input.box->setPlainText(clean);
    input.count->setText(ToQString(CountText(CountLabel::Entered, list.count())));
    return list;
}

ThreeStarSettings ThreeStarFilterWindow::settingsFromControls()
{
    ThreeStarSettings settings;
    // Each normalise here also rewrites its box and count, so starting a run tidies the base and
    // junk lists on screen.
    settings.useOwnBase = m_useBase->isChecked();
    settings.ownBase = normalise(m_base);
    settings.bankerSetOne.digits = m_digits.row(DigitRow::BankerOne);
    settings.bankerSetTwo.digits = m_digits.row(DigitRow::BankerTwo);
    // Filled in the order Bai, Shi, Ge.
    settings.positionKills = {m_digits.row(DigitRow::Bai), m_digits.row(DigitRow::Shi), m_digits.row(DigitRow::Ge)};
    for (const ThreeStarCheckGroup& group : ThreeStarCheckGroups()) {
        const std::vector<QCheckBox*>& boxes = m_checkBoxes[static_cast<std::size_t>(group.id)];
        // The i-th widget and the i-th spec entry were created together in buildCheckGroup, so
        // each setter receives its own box's tick.
        for (std::size_t i = 0; i < boxes.size(); ++i)
            group.boxes[i].setting(settings) = boxes[i]->isChecked();
    }
    // Value, compound and combo boxes are passed as typed; only the list boxes are normalised.
    for (std::size_t i = 0; i < m_valueBoxes.size(); ++i)
        settings.pairValueKills[i] = m_valueBoxes[i]->text().toStdString();
    settings.junkList = normalise(m_junk);
    for (std::size_t i = 0; i < m_compoundBoxes.size(); ++i)
        settings.junkCompound[i] = m_compoundBoxes[i]->text().toStdString();
    for (std::size_t i = 0; i < m_comboBoxes.size(); ++i)
        settings.twoDigitComboKills[i] = m_comboBoxes[i]->text().toStdString();
    return settings;
}

void ThreeStarFilterWindow::startFilter()
{
    // A press while a run lasts does nothing.
    if (m_filter.isRunning())
        return;
    m_filter.run(
        [settings = settingsFromControls()](const std::atomic<bool>& cancel, const auto& report) {
            // Hands m_filter's cancel flag and report callback straight to the filter chain.
            return RunThreeStarFilter(settings, report, &cancel);
        },
        [this](int position) { showProgress(position); },
        [this](const std::optional<ThreeStarResult>& result) {
            // A run gives no result only when it was stopped, and then nothing is delivered.
            if (result)
                showResult(*result);
        });
    m_result->setPlainText(QStringLiteral("缩水中...请稍后..."));
    m_summary->clear();
    // The bar keeps the last run's position until the run moves it.
    m_progress->show();
    // Re-enabled only in showResult.
    m_start->setEnabled(false);
}

void ThreeStarFilterWindow::showProgress(int position)
{
    m_progress->setValue(position);
}

void ThreeStarFilterWindow::showResult(const ThreeStarResult& result)
{
    // The bar is left at its maximum, and the next run shows it from there until its first
    // progress report.
    m_progress->setValue(kFilterProgressMaximum);
    m_progress->hide();
    m_result->setPlainText(QString::fromStdString(result.numbers.text()));
    m_summary->setText(QString::fromStdString(result.summary));
    m_start->setEnabled(true);
}

void ThreeStarFilterWindow::runListOperation(ListOperation operation)
{
    // Both lists are normalised first, which also rewrites their boxes and counts. The operation
    // then runs at once on this thread and replaces the result box's text.
    const NumberList a = normalise(m_listA);
    const NumberList b = normalise(m_listB);
    const NumberList result = RunListOperation(operation, a, b, NumberList::All(3));
    m_result->setPlainText(QString::fromStdString(result.text()));
    // Every operation's count uses the Intersected caption.
    m_summary->setText(ToQString(CountText(CountLabel::Intersected, result.count())));
}

void ThreeStarFilterWindow::checkPrize()
{
    const QString title = QString::fromUtf8(kNoticeTitle);
    // CheckPrize gets the result box's text as shown and the drawn number as typed; each of its
    // three outcomes maps to one notice.
    switch (CheckPrize(m_result->toPlainText().toStdString(), m_drawn->text().toStdString())) {
    case PrizeCheck::NeedsThreeDigits:
        Dialogs::instance().notice(this, title, QStringLiteral("请先输入3位开奖号"), Dialogs::Icon::Critical);
        break;
    case PrizeCheck::Won:
        Dialogs::instance().notice(this, title, QStringLiteral("恭喜你，中大奖了!"), Dialogs::Icon::Information);
        break;
    case PrizeCheck::NotFound:
        Dialogs::instance().notice(this, title, QStringLiteral("很遗憾，未找到开奖号码!"), Dialogs::Icon::Critical);
        break;
    }
}

void ThreeStarFilterWindow::copyResult()
{
    const QString title = QString::fromUtf8(kNoticeTitle);
    const QString list = m_result->toPlainText();
    // Only an empty box is refused; a fresh window's "*" or the 缩水中 text during a run is copied
    // like a list.
    if (list.isEmpty()) {
        Dialogs::instance().notice(this, title, QStringLiteral("未发现号码"), Dialogs::Icon::Information);
        return;
    }
    QApplication::clipboard()->setText(list);
    Dialogs::instance().notice(this, title, QStringLiteral("复制成功"), Dialogs::Icon::Information);
}

void ThreeStarFilterWindow::chooseBase(bool chosen)
{
    m_browse->setEnabled(chosen);
    // Unticking also empties the base box and its count; ticking leaves them as they are.
    if (!chosen) {
        m_base.box->clear();
        m_base.count->clear();
    }
}

void ThreeStarFilterWindow::browseBase()
{
    // Parsed with only the width given, not with the Separated pattern that normalise uses for
    // this box.
    const std::optional<NumberList> list = OpenListFile(this, QStringLiteral("大底浏览"), QString(),
                                                        [](std::string_view text) { return ReadNumberList(text, 3); });
    // When OpenListFile yields no list, the box and count stay as they were.
    if (!list)
        return;
    m_base.box->setPlainText(QString::fromStdString(list->text()));
    m_base.count->setText(ToQString(CountText(CountLabel::Entered, list->count())));
}

void ThreeStarFilterWindow::clearAb()
{
    // Only the A and B texts are cleared; the result box keeps what the last operation put there.
    m_listA.box->clear();
    m_listB.box->clear();
}

void ThreeStarFilterWindow::clearCheckGroup(const ThreeStarCheckGroup& spec)
{
    for (QCheckBox* box : m_checkBoxes[static_cast<std::size_t>(spec.id)])
        box->setChecked(false);
    // Clearing the group's digit row emits changed for each picked digit, which recolours its
    // label.
    if (spec.digits)
        m_digits.clear(*spec.digits);
}

void ThreeStarFilterWindow::clearCombos()
{
    for (const ThreeStarComboRow& row : ThreeStarComboRows()) {
        const auto pair = static_cast<std::size_t>(row.pair);
        // Clears each pair's text box, then shows clearedText by leaving the combo with no current
        // item.
        m_comboBoxes[pair]->clear();
        m_combos[pair]->setPlaceholderText(ToQString(row.clearedText));
        m_combos[pair]->setCurrentIndex(-1);
    }
}

}  // namespace karovi
