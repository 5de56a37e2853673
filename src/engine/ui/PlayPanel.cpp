/*
 * Builds one play's panel of controls at fixed geometry and forwards their user actions as
 * signals. The plan box keeps planText_, the "\r\n" text last set from code. userEdited_ records
 * whether the user has typed since then, and settingText_ keeps setPlanText's own changes from
 * counting as typing. planText therefore returns the stored copy, or the box's text converted back
 * to "\r\n" once the user has edited it.
 */
#include "engine/ui/PlayPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "engine/PlanRefresh.h"

namespace karovi {
namespace {

// The size is passed explicitly, so the view need not end in a null character.
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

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
    c->setStyleSheet(QStringLiteral("QComboBox { color: red; }"));
    return c;
}

// Both ends are included: numbers(1, 3) gives "1", "2", "3", and from greater than to gives an
// empty list.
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

// The pages of plays 1, 2, 3, 7, 8 and 9 have a shorter plan box.
bool shortBox(const Play& play)
{
    const int n = play.number;
    return (n >= 1 && n <= 3) || (n >= 7 && n <= 9);
}

}  // namespace

// An index past the last item selects the last item, and a negative index selects nothing (-1). On
// an empty combo, count - 1 is -1 and nothing is selected.
void SelectClamped(QComboBox* combo, int index)
{
    if (index >= combo->count())
        index = combo->count() - 1;
    combo->setCurrentIndex(index < 0 ? -1 : index);
}

PlayPanel::PlayPanel(const Play& play, QWidget* page) : QWidget(page), play_(play)
{
    setObjectName(qs("面板_") + qs(play.name));
    setGeometry(0, 0, 583, 500);

    label(this, "期数:", {8, 6, 27, 16});
    periods_ = combo(this, PeriodsComboName(play), numbers(1, kPeriodItems), kDefaultPeriodIndex, {38, 2, 35, 22});
    label(this, "码数:", {74, 6, 27, 16});
    codes_ = combo(this, CodesComboName(play), numbers(1, kCodeItems), play.defaultCodeIndex, {101, 2, 35, 22});
    // Plays with a fixed code count cannot change 码数 here.
    codes_->setEnabled(!play.codeCountFixed);
    label(this, "正确:", {137, 6, 27, 16});
    // Appending '0' to 1 to 9 gives 10 to 90, then 95 is added, so the default index 9 selects
    // "95".
    QStringList rates = numbers(1, 9);
    for (QString& rate : rates)
        rate += QLatin1Char('0');
    rates << QStringLiteral("95");
    rate_ = combo(this, RateComboName(play), rates, 9, {165, 2, 42, 22});

    refresh_ = button(this, RefreshButtonName(play), "刷新", {208, 1, 41, 24});
    search_ = button(this, SearchButtonName(play), "搜索", {253, 1, 41, 24});
    save_ = button(this, SaveButtonName(play), "保存设置", {297, 1, 58, 24});
    favourite_ = new QCheckBox(QStringLiteral("添加群发"), this);
    favourite_->setObjectName(QString::fromStdString(SendBoxName(play)));
    favourite_->setGeometry(362, 5, 80, 16);

    planBox_ = new QPlainTextEdit(this);
    planBox_->setObjectName(QString::fromStdString(PlanBoxName(play)));
    planBox_->setGeometry(2, 24, 576, shortBox(play) ? 450 : 475);
    planBox_->setStyleSheet(QStringLiteral("QPlainTextEdit { color: blue; background: white; }"));
    planBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    connect(save_, &QPushButton::clicked, this, &PlayPanel::saveClicked);
    connect(refresh_, &QPushButton::clicked, this, &PlayPanel::refreshClicked);
    connect(search_, &QPushButton::clicked, this, &PlayPanel::searchClicked);
    // activated fires for the user's choice only, never for an item set from code.
    connect(periods_, &QComboBox::activated, this, &PlayPanel::periodsChosen);
    connect(codes_, &QComboBox::activated, this, &PlayPanel::codesChosen);
    connect(favourite_, &QCheckBox::clicked, this, &PlayPanel::favouriteClicked);
    connect(planBox_, &QPlainTextEdit::textChanged, this, [this] {
        // Changes made by setPlanText are not counted as user edits.
        if (!settingText_)
            userEdited_ = true;
    });
}

int PlayPanel::periodsIndex() const { return periods_->currentIndex(); }
int PlayPanel::codesIndex() const { return codes_->currentIndex(); }
void PlayPanel::setPeriodsIndex(int index) { SelectClamped(periods_, index); }
void PlayPanel::setCodesIndex(int index) { SelectClamped(codes_, index); }
int PlayPanel::periods() const { return ComboValue(periods_->currentIndex(), periods_->count()); }
int PlayPanel::codes() const { return ComboValue(codes_->currentIndex(), codes_->count()); }
bool PlayPanel::favourite() const { return favourite_->isChecked(); }

std::string PlayPanel::planText() const
{
    // While the user has not edited the box, the stored copy is returned without reading the
    // widget.
    if (!userEdited_)
        return planText_;
    // The box shows "\n"; the program's texts break lines with "\r\n".
    QString text = planBox_->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text.toStdString();
}

void PlayPanel::setPlanText(const std::string& text)
{
    // Setting the same text again is skipped unless the user has edited the box, so an unchanged
    // plan leaves the widget alone.
    if (!userEdited_ && text == planText_)
        return;
    planText_ = text;
    // From here the box matches planText_ again, so later reads use the stored copy until the user
    // types.
    userEdited_ = false;
    settingText_ = true;
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    planBox_->setPlainText(shown);
    settingText_ = false;
}

}  // namespace karovi
