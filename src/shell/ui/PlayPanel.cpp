/*
 * Builds one play's row of controls at fixed positions and a plan box below them, and turns clicks
 * and choices into the panel's own signals for a controller to answer. The plan box is sized from
 * the panel at construction and again on every resize, with a deeper bottom strip on some plays'
 * pages. The panel tracks who last wrote the plan box. m_planText holds the program's last text,
 * and m_settingText silences the textChanged handler while the program writes, so that only typing
 * sets m_userEdited. planText then returns either the stored text or the box's current text in
 * canonical form.
 */
#include "shell/ui/PlayPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "engine/PlanRefresh.h"
#include "platform/ui/BoxText.h"
#include "platform/ui/QtText.h"
#include "platform/ui/SelectClamped.h"

namespace karovi {
namespace {

QLabel* label(QWidget* parent, const char* text, QRect geometry)
{
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setGeometry(geometry);
    return l;
}

QComboBox* combo(QWidget* parent, const std::string& name, const QStringList& items, int selected, QRect geometry)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromStdString(name));
    c->addItems(items);
    c->setCurrentIndex(selected);
    c->setGeometry(geometry);
    // Red text while the combo can be used; a disabled one keeps the grey of disabled controls.
    QPalette colours = c->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText})
            colours.setColor(group, role, Qt::red);
    c->setPalette(colours);
    return c;
}

// Inclusive range as text items: numbers(1, 3) gives "1", "2", "3", and from > to gives an empty
// list.
QStringList numbers(int from, int to)
{
    QStringList items;
    for (int i = from; i <= to; ++i)
        items << QString::number(i);
    return items;
}

QPushButton* button(QWidget* parent, const std::string& name, const char* text, QRect geometry)
{
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromStdString(name));
    b->setGeometry(geometry);
    return b;
}

// The plan box below the row of controls fills the panel, but for a strip at the bottom that
// is deeper on the pages of plays 1, 2, 3, 7, 8 and 9.
constexpr int kPlanBoxTop = 24;
constexpr int kPlanBoxLeft = 2;
constexpr int kPlanBoxRightGap = 5;

// Play 2 gives 26 and play 4 gives 1, so in a 500 px tall panel the plan box is 500 - 24 - 26 =
// 450 or 475 px tall.
int bottomGap(const Play& play)
{
    const int n = play.number;
    return (n >= 1 && n <= 3) || (n >= 7 && n <= 9) ? 26 : 1;
}

}  // namespace

PlayPanel::PlayPanel(const Play& play, QWidget* page) : QWidget(page), m_play(play)
{
    setObjectName(ToQString("面板_") + ToQString(play.name));
    // Design size; placePlanBox below fits the plan box to it, and resizeEvent refits it to any
    // later size.
    resize(583, 500);

    label(this, "期数:", {8, 6, 27, 16});
    m_periods = combo(this, PeriodsComboName(play), numbers(1, kPeriodItems), kDefaultPeriodIndex, {38, 2, 35, 22});
    label(this, "码数:", {74, 6, 27, 16});
    m_codes = combo(this, CodesComboName(play), numbers(1, kCodeItems), play.defaultCodeIndex, {101, 2, 35, 22});
    // A play with a fixed code count still shows its default index, but the user cannot change it.
    m_codes->setEnabled(!play.codeCountFixed);
    label(this, "正确:", {137, 6, 27, 16});
    // Items "10" to "90" come first, then "95", so the initial index 9 selects "95".
    QStringList rates = numbers(1, 9);
    for (QString& rate : rates)
        rate += QLatin1Char('0');
    rates << QStringLiteral("95");
    m_rate = combo(this, RateComboName(play), rates, 9, {165, 2, 42, 22});

    m_refresh = button(this, RefreshButtonName(play), "刷新", {208, 1, 41, 24});
    m_search = button(this, SearchButtonName(play), "搜索", {253, 1, 41, 24});
    m_save = button(this, SaveButtonName(play), "保存设置", {297, 1, 58, 24});
    m_favourite = new QCheckBox(QStringLiteral("添加群发"), this);
    m_favourite->setObjectName(QString::fromStdString(SendBoxName(play)));
    m_favourite->setGeometry(362, 5, 80, 16);

    m_planBox = new QPlainTextEdit(this);
    m_planBox->setObjectName(QString::fromStdString(PlanBoxName(play)));
    placePlanBox();
    m_planBox->setStyleSheet(QStringLiteral("QPlainTextEdit { color: blue; background: white; }"));
    m_planBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    connect(m_save, &QPushButton::clicked, this, &PlayPanel::saveClicked);
    connect(m_refresh, &QPushButton::clicked, this, &PlayPanel::refreshClicked);
    connect(m_search, &QPushButton::clicked, this, &PlayPanel::searchClicked);
    // activated fires for the user's choice only, never for an item set from code.
    connect(m_periods, &QComboBox::activated, this, &PlayPanel::periodsChosen);
    connect(m_codes, &QComboBox::activated, this, &PlayPanel::codesChosen);
    connect(m_favourite, &QCheckBox::clicked, this, &PlayPanel::favouriteClicked);
    // Only changes made while setPlanText is not writing mark the box as edited by the user.
    connect(m_planBox, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_settingText)
            m_userEdited = true;
    });
}

void PlayPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placePlanBox();
}

void PlayPanel::placePlanBox()
{
    m_planBox->setGeometry(kPlanBoxLeft, kPlanBoxTop, width() - kPlanBoxLeft - kPlanBoxRightGap,
                           height() - kPlanBoxTop - bottomGap(m_play));
}

int PlayPanel::periodsIndex() const { return m_periods->currentIndex(); }
int PlayPanel::codesIndex() const { return m_codes->currentIndex(); }
void PlayPanel::setPeriodsIndex(int index) { SelectClamped(m_periods, index); }
void PlayPanel::setCodesIndex(int index) { SelectClamped(m_codes, index); }
// The selected item's number; since the items are built from 1, index 2 gives 3.
int PlayPanel::periods() const { return ComboValue(m_periods->currentIndex(), m_periods->count()); }
int PlayPanel::codes() const { return ComboValue(m_codes->currentIndex(), m_codes->count()); }
bool PlayPanel::favourite() const { return m_favourite->isChecked(); }

std::string PlayPanel::planText() const
{
    // Until the user types, the stored text is returned as it was written, not as the box shows
    // it.
    if (!m_userEdited)
        return m_planText;
    return CanonicalBoxText(m_planBox);
}

void PlayPanel::setPlanText(const std::string& text)
{
    // An unedited box that already holds this text is left alone, because setPlainText would reset
    // its cursor and scroll position.
    if (!m_userEdited && text == m_planText)
        return;
    m_planText = text;
    // Writing from code discards any typed edit, and the flag raised around the write keeps the
    // textChanged handler from marking the box as edited again.
    m_userEdited = false;
    m_settingText = true;
    m_planBox->setPlainText(ShownBoxText(text));
    m_settingText = false;
}

}  // namespace karovi
