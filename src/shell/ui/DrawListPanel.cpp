#include "shell/ui/DrawListPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

#include "common/Lottery.h"
#include "platform/ui/QtText.h"
#include "platform/ui/WindowPlacement.h"
#include "shell/ui/AddDrawWindow.h"
#include "shell/ui/AppState.h"
#include "shell/ui/LotteryWindow.h"

namespace karovi {

namespace {

// A compact report view: whole rows selected one at a time, no editing, no grid. The column is
// narrow, so a slightly smaller font keeps a nine-digit period and its digits side by side; the
// columns follow their texts, so a longer period shows whole and the list scrolls sideways.
void StyleDrawListView(QTableView* view)
{
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setShowGrid(false);
    view->setWordWrap(false);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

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
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
}

// Every change of the list fits the columns to their texts again, narrower ones too (the
// header's own fitting mode widens a column but never narrows it when rows go).
void FitColumnsToTexts(QTableView* view, const DrawListModel& list)
{
    auto fit = [view] { view->resizeColumnsToContents(); };
    list.whenChanged(view, fit);
    fit();
}

}  // namespace

DrawListPanel::DrawListPanel(QGroupBox* group, AppState& state, UnsetSources unsetSources)
    : QObject(group), m_state(state), m_unsetSources(std::move(unsetSources))
{
    setObjectName(QStringLiteral("开奖列表栏"));

    m_list = new QTableView(group);
    m_list->setObjectName(QStringLiteral("超级列表框"));
    m_list->setModel(&m_state.drawList());
    StyleDrawListView(m_list);
    FitColumnsToTexts(m_list, m_state.drawList());
    connect(m_list, &QTableView::doubleClicked, this, [this] { deleteSelectedDraw(); });

    m_lottery = new QComboBox(group);
    m_lottery->setObjectName(QStringLiteral("组合框_开奖"));
    for (std::string_view name : kLotteryNames)
        m_lottery->addItem(ToQString(name));
    m_lottery->setCurrentIndex(m_state.lotteryChoice());
    m_lottery->setFont(m_list->font());
    connect(m_lottery, &QComboBox::currentIndexChanged, &m_state, &AppState::setLotteryChoice);
    connect(&m_state, &AppState::lotteryChoiceChanged, m_lottery, &QComboBox::setCurrentIndex);
    // Only the user's pick reloads: a choice made from code reloads where it is made.
    connect(m_lottery, &QComboBox::activated, this, [this] { reloadDraws(); });

    m_voice = new QCheckBox(QStringLiteral("语音"), group);
    m_voice->setObjectName(QStringLiteral("选择框_报号"));
    m_voice->setChecked(m_state.voiceOn());
    connect(m_voice, &QCheckBox::toggled, &m_state, &AppState::setVoiceOn);
    connect(&m_state, &AppState::voiceOnChanged, m_voice, &QCheckBox::setChecked);

    m_update = new QPushButton(QStringLiteral("手动更新"), group);
    m_update->setObjectName(QStringLiteral("按钮_更新"));
    connect(m_update, &QPushButton::clicked, this, [this] { manualUpdate(); });

    m_add = new QPushButton(QStringLiteral("添加号码"), group);
    m_add->setObjectName(QStringLiteral("按钮_添加"));
    connect(m_add, &QPushButton::clicked, this, [this] { openAddDrawWindow(); });

    auto* choiceRow = new QHBoxLayout;
    choiceRow->setSpacing(2);
    choiceRow->addWidget(m_lottery, 1);
    choiceRow->addWidget(m_voice);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(2);
    for (QPushButton* button : {m_update, m_add}) {
        button->setMinimumHeight(32);
        buttonRow->addWidget(button, 1);
    }
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(1, 4, 1, 1);
    layout->setSpacing(2);
    layout->addWidget(m_list, 1);
    layout->addLayout(choiceRow);
    layout->addLayout(buttonRow);
}

const std::string& DrawListPanel::unsetSource(int lottery) const
{
    static const std::string kNone;
    return lottery >= 0 && lottery < kLotteryCount ? m_unsetSources[static_cast<std::size_t>(lottery)] : kNone;
}

void DrawListPanel::chooseLottery(int index)
{
    if (index < 0 || index >= kLotteryCount)
        return;
    // The combo follows from code: activated() does not fire, so the reload below runs once.
    m_state.setLotteryChoice(index);
    reloadDraws();
}

void DrawListPanel::reloadDraws()
{
    m_state.drawList().clear();
    emit listEmptiedForReload();
}

void DrawListPanel::manualUpdate()
{
    if (unsetSource(m_state.lotteryChoice()).empty())
        reloadDraws();
}

void DrawListPanel::setUpdateRunning(bool running)
{
    m_update->setEnabled(!running);
    m_lottery->setEnabled(!running);
}

void DrawListPanel::deleteSelectedDraw()
{
    const QModelIndexList selected = m_list->selectionModel()->selectedRows();
    if (selected.size() == 1)
        m_state.drawList().removeAt(selected.front().row());
}

void DrawListPanel::openAddDrawWindow()
{
    AddDrawWindow window(m_state);
    connect(&window, &AddDrawWindow::drawAdded, this, &DrawListPanel::drawAdded);
    PlaceWindow(&window);
    window.exec();
}

}  // namespace karovi

namespace karovi {

LotteryWindow* DrawListPanel::lotteryWindow() const { return m_lotteryWindow.data(); }

void DrawListPanel::showLotteryWindow(QWidget* owner)
{
    if (!m_lotteryWindow) {
        m_lotteryWindow = new LotteryWindow(owner);
        m_lotteryWindow->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_lotteryWindow, &LotteryWindow::lotteryChosen, this, &DrawListPanel::chooseLottery);
    }
    PresentWindow(m_lotteryWindow);
}

}  // namespace karovi
