#include "shell/ui/DrawListPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "shell/Lottery.h"
#include "shell/ui/AddDrawWindow.h"
#include "shell/ui/AppState.h"
#include "shell/ui/LotteryWindow.h"

namespace karovi {

namespace {

// A compact report view: whole rows selected one at a time, no editing, no grid. The column is
// narrow, so a slightly smaller font keeps a nine-digit period and its digits whole.
void StyleDrawListView(QTableView* view)
{
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setShowGrid(false);
    view->setWordWrap(false);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    QFont small = view->font();
    if (small.pointSizeF() > 0)
        small.setPointSizeF(small.pointSizeF() * 0.85);
    else
        small.setPixelSize(small.pixelSize() * 85 / 100);
    view->setFont(small);

    QHeaderView* header = view->horizontalHeader();
    header->setFont(small);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setHighlightSections(false);
    header->setStretchLastSection(true);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
    view->setColumnWidth(0, view->fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 10);
}

}  // namespace

DrawListPanel::DrawListPanel(QGroupBox* group, AppState& state) : QObject(group), state_(state)
{
    setObjectName(QStringLiteral("开奖列表栏"));

    list_ = new QTableView(group);
    list_->setObjectName(QStringLiteral("超级列表框"));
    list_->setModel(&state_.drawList());
    StyleDrawListView(list_);
    connect(list_, &QTableView::doubleClicked, this, [this] { deleteSelectedDraw(); });

    lottery_ = new QComboBox(group);
    lottery_->setObjectName(QStringLiteral("组合框_开奖"));
    for (std::string_view name : kLotteryNames)
        lottery_->addItem(QString::fromUtf8(name.data(), static_cast<int>(name.size())));
    lottery_->setCurrentIndex(0);
    lottery_->setFont(list_->font());
    connect(lottery_, &QComboBox::activated, this, [this] { reloadDraws(); });

    voice_ = new QCheckBox(QStringLiteral("语音"), group);
    voice_->setObjectName(QStringLiteral("选择框_报号"));
    voice_->setChecked(state_.voiceOn());
    connect(voice_, &QCheckBox::toggled, &state_, &AppState::setVoiceOn);
    connect(&state_, &AppState::voiceOnChanged, voice_, &QCheckBox::setChecked);

    update_ = new QPushButton(QStringLiteral("手动更新"), group);
    update_->setObjectName(QStringLiteral("按钮_更新"));
    connect(update_, &QPushButton::clicked, this, [this] { reloadDraws(); });

    add_ = new QPushButton(QStringLiteral("添加号码"), group);
    add_->setObjectName(QStringLiteral("按钮_添加"));
    connect(add_, &QPushButton::clicked, this, [this] { openAddDrawWindow(); });

    auto* choiceRow = new QHBoxLayout;
    choiceRow->setSpacing(2);
    choiceRow->addWidget(lottery_, 1);
    choiceRow->addWidget(voice_);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(2);
    for (QPushButton* button : {update_, add_}) {
        button->setMinimumHeight(32);
        buttonRow->addWidget(button, 1);
    }
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(1, 4, 1, 1);
    layout->setSpacing(2);
    layout->addWidget(list_, 1);
    layout->addLayout(choiceRow);
    layout->addLayout(buttonRow);
}

int DrawListPanel::lotteryChoice() const { return lottery_->currentIndex(); }

void DrawListPanel::chooseLottery(int index)
{
    if (index < 0 || index >= kLotteryCount)
        return;
    // Set from code: activated() does not fire, so the reload below runs once.
    lottery_->setCurrentIndex(index);
    reloadDraws();
}

void DrawListPanel::reloadDraws()
{
    state_.drawList().clear();
    emit state_.drawsReloadRequested();
}

void DrawListPanel::setUpdateRunning(bool running)
{
    update_->setEnabled(!running);
    lottery_->setEnabled(!running);
}

void DrawListPanel::deleteSelectedDraw()
{
    const QModelIndexList selected = list_->selectionModel()->selectedRows();
    if (selected.size() == 1)
        state_.drawList().removeAt(selected.front().row());
}

void DrawListPanel::openAddDrawWindow()
{
    AddDrawWindow window(state_);
    window.exec();
}

}  // namespace karovi

namespace karovi {

LotteryWindow* DrawListPanel::lotteryWindow() const { return lotteryWindow_.data(); }

void DrawListPanel::showLotteryWindow(QWidget* owner)
{
    if (!lotteryWindow_) {
        lotteryWindow_ = new LotteryWindow(owner);
        lotteryWindow_->setAttribute(Qt::WA_DeleteOnClose);
        connect(lotteryWindow_, &LotteryWindow::lotteryChosen, this, &DrawListPanel::chooseLottery);
    }
    lotteryWindow_->show();
    lotteryWindow_->raise();
    lotteryWindow_->activateWindow();
}

}  // namespace karovi
