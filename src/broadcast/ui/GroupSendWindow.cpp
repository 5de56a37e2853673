/*
 * Builds the 群发设置 window by hand at fixed pixel places and ties it to GroupSendController. The
 * target list is redrawn from the controller on each targetsChanged, and m_rowTargets keeps each
 * row's identity so that a double-click removes that target. The kind check boxes and the advert
 * box feed the controller's settings through applyKindBoxes. Saving stores the advert words in
 * record 1 first and applies the options only after that write succeeds. The refresh and test-send
 * buttons queue work on the controller and learn of its end through signals.
 */
#include "broadcast/ui/GroupSendWindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionGroupBox>
#include <QTreeWidget>
#include <algorithm>

#include "broadcast/ui/GroupSendController.h"
#include "broadcast/ui/TargetKindIcons.h"
#include "platform/database/RecordDatabase.h"
#include "platform/ui/BoxText.h"
#include "platform/ui/Dialogs.h"

namespace karovi {
namespace {

constexpr int kAdvertRecord = 1;
constexpr const char* kAdvertField = "广告信息";
constexpr const char* kTitle = "群发设置";

struct KindBox {
    const char* name;
    const char* caption;
    QRect place;
};
// Kept in Box order, since kKindBoxes[i] builds m_kindBoxes[i].
constexpr KindBox kKindBoxes[] = {
    {"选择框_三星计划", "三星", {12, 452, 44, 24}},
    {"选择框_二星计划", "二星", {58, 452, 44, 24}},
    {"选择框_定位计划", "定位", {104, 452, 44, 24}},
    {"选择框_提示号码", "开奖号码", {152, 452, 72, 24}},
    {"选择框_后缀提示", "广告词", {223, 452, 56, 24}},
};

// Creates a child widget, names it and places it; the Qt parent owns and deletes it.
template <class T>
T* Make(QWidget* parent, const char* name, const QRect& place)
{
    auto* widget = new T(parent);
    widget->setObjectName(QString::fromUtf8(name));
    widget->setGeometry(place);
    return widget;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, const QRect& place)
{
    auto* button = Make<QPushButton>(parent, name, place);
    button->setText(QString::fromUtf8(caption));
    return button;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, const QRect& place)
{
    auto* label = Make<QLabel>(parent, name, place);
    label->setText(QString::fromUtf8(text));  // a QLabel paints no background of its own
    return label;
}

// A control at the top of a titled group starts below the title, however tall the font makes
// it, and keeps its bottom edge.
void BelowTitle(QWidget* control, const QGroupBox* group)
{
    // Asks the style where it draws the group's title, using the same text and alignment the group
    // paints with.
    QStyleOptionGroupBox title;
    title.initFrom(group);
    title.text = group->title();
    title.textAlignment = group->alignment();
    title.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &title, QStyle::SC_GroupBoxLabel, group);
    QRect place = control->geometry();
    // Only the top edge moves, so a control already below the title stays put and one that
    // overlaps it shrinks; e.g. a title ending at y 17 moves a top of 16 to 18.
    place.setTop(std::max(place.top(), label.bottom() + 1));
    control->setGeometry(place);
}

}  // namespace

GroupSendWindow::GroupSendWindow(GroupSendController& controller, RecordDatabase& db)
    : QWidget(nullptr), m_controller(controller), m_db(db)
{
    setObjectName(QStringLiteral("群发设置"));
    setWindowTitle(QStringLiteral("群发设置=Karovi"));
    setFixedSize(366, 564);

    auto* targets = Make<QGroupBox>(this, "分组框1", {2, 2, 358, 285});
    targets->setTitle(QStringLiteral("群发名单"));
    m_list = Make<QTreeWidget>(targets, "列表框", {3, 16, 347, 250});
    // Called after the geometry is set, since it only adjusts that geometry's top.
    BelowTitle(m_list, targets);
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("会话"), QStringLiteral("类型")});
    // The titles take the width the kinds leave, so that the header spans the whole list.
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_list->setColumnWidth(1, 80);
    m_list->setIconSize(QSize(16, 16));
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &GroupSendWindow::onTargetListDoubleClicked);
    MakeLabel(targets, "透明标签1", "双击取消不要发送的窗口！", {64, 264, 278, 22});

    auto* advert = Make<QGroupBox>(this, "分组框2", {2, 287, 358, 161});
    advert->setTitle(QStringLiteral("广告词句"));
    m_advert = Make<QPlainTextEdit>(advert, "编辑框1", {3, 12, 350, 144});
    BelowTitle(m_advert, advert);

    // Each kind box starts ticked, so a new window reads every kind as on.
    for (int i = 0; i < BoxCount; ++i) {
        const KindBox& box = kKindBoxes[i];
        m_kindBoxes[i] = Make<QCheckBox>(this, box.name, box.place);
        m_kindBoxes[i]->setText(QString::fromUtf8(box.caption));
        m_kindBoxes[i]->setChecked(true);
    }
    m_auto = Make<QCheckBox>(this, "选择框_自动群发", {290, 452, 74, 24});
    m_auto->setText(QStringLiteral("自动群发"));

    auto* refresh = MakeButton(this, "按钮_刷新", "刷新", {19, 477, 64, 30});
    m_testSend = MakeButton(this, "按钮_测试发送", "测试群发", {121, 477, 64, 30});
    auto* save = MakeButton(this, "按钮_保存设置", "保存设置", {223, 479, 64, 30});
    MakeLabel(this, "透明标签4", "如出现群发过多，请在方案计划搜藏夹打钩选择去掉即可！", {12, 515, 344, 21});
    connect(refresh, &QPushButton::clicked, this, &GroupSendWindow::onRefreshTargetsClicked);
    connect(m_testSend, &QPushButton::clicked, this, &GroupSendWindow::onTestSendClicked);
    connect(save, &QPushButton::clicked, this, &GroupSendWindow::onSaveGroupSendClicked);

    // Refilled on every change to the controller's list, whether from a refresh or a removal.
    connect(&m_controller, &GroupSendController::targetsChanged, this, &GroupSendWindow::fillTargetList);
    connect(&m_controller, &GroupSendController::targetsRefreshed, this, [this](const QString& unavailableReason) {
        // Only a refresh the user asked for explains why nothing could be listed.
        if (m_refreshClicked && !unavailableReason.isEmpty())
            Dialogs::instance().notice(this, QString::fromUtf8(kTitle), unavailableReason, Dialogs::Icon::Warning);
        // Cleared after any reply, so a later refresh that was not clicked stays silent.
        m_refreshClicked = false;
    });
    connect(&m_controller, &GroupSendController::testSendFinished, this, [this] { m_testSend->setEnabled(true); });
    // A test send still queued from an earlier window keeps the button off until testSendFinished.
    m_testSend->setEnabled(!m_controller.testSendWaiting());

    // Opening: the stored advert words, a fresh look at the chat windows, the kind options from
    // the boxes (all ticked), and 自动群发 as it stands.
    m_advert->setPlainText(QString::fromStdString(
        m_db.withRecord(kAdvertRecord, [](RecordCursor& c) { return c.ReadText(kAdvertField); })));
    fillTargetList();
    // This opening look is not a click, so a failure here shows no dialog.
    m_controller.refreshTargets();
    applyKindBoxes();
    m_auto->setChecked(IsFlagSet(m_controller.settings().autoGroupSend));
}

std::string GroupSendWindow::advertText() const { return CanonicalBoxText(m_advert); }

// Writes all five kind flags from the boxes. suffixText is replaced only when the 广告词 box is
// ticked; otherwise it keeps its last value.
void GroupSendWindow::applyKindBoxes()
{
    GroupSendSettings settings = m_controller.settings();
    // Pointers into the local copy, in Box order, so flags[i] matches m_kindBoxes[i].
    int* flags[BoxCount] = {&settings.sendThreeStarPlans, &settings.sendTwoStarPlans, &settings.sendPositionPlans,
                            &settings.sendDrawNotice, &settings.sendSuffix};
    for (int i = 0; i < BoxCount; ++i)
        *flags[i] = m_kindBoxes[i]->isChecked() ? 1 : 0;
    if (m_kindBoxes[Suffix]->isChecked())
        settings.suffixText = advertText();
    m_controller.setSettings(settings);
}

void GroupSendWindow::fillTargetList()
{
    const SendTargets& targets = m_controller.targets();
    // The rows and m_rowTargets are rebuilt together, so row n always names targets[n].
    m_list->clear();
    m_rowTargets.clear();
    for (const SendTarget& target : targets) {
        auto* row = new QTreeWidgetItem(m_list);
        row->setText(0, QString::fromStdString(target.title));
        row->setText(1, QString::fromUtf8(ChatWindowKindText(target.kind)));
        row->setIcon(0, TargetKindIcon(target.kind));
        m_rowTargets.push_back(target.id);
    }
}

void GroupSendWindow::onRefreshTargetsClicked()
{
    m_refreshClicked = true;
    m_controller.refreshTargets();
}

void GroupSendWindow::onTestSendClicked()
{
    // Without 自动群发 ticked, only a notice shows and nothing is queued.
    if (!m_auto->isChecked()) {
        Dialogs::instance().notice(this, QStringLiteral("信息："), QStringLiteral("测试群发请把自动群发勾选！"),
                                   Dialogs::Icon::None);
        return;
    }
    // The button stays off until testSendFinished; the controller also ignores a repeat while one
    // is waiting.
    m_testSend->setEnabled(false);
    m_controller.testSend();
}

void GroupSendWindow::onSaveGroupSendClicked()
{
    const std::string advert = advertText();
    // The database is written before the settings change, so a failed write leaves the
    // controller's settings untouched and the window open.
    const bool stored = m_db.withRecord(kAdvertRecord, [&](RecordCursor& c) { return c.WriteField(kAdvertField, advert); });
    if (!stored) {
        Dialogs::instance().notice(this, QString::fromUtf8(kTitle), QStringLiteral("保存失败！广告词没有写入设置数据库。"),
                                   Dialogs::Icon::Warning);
        return;
    }
    // Unticked, only automatic sending goes off; the kind options stay as they are.
    const bool automatic = m_auto->isChecked();
    GroupSendSettings settings = m_controller.settings();
    settings.autoGroupSend = automatic ? 1 : 0;
    m_controller.setSettings(settings);
    if (automatic)
        applyKindBoxes();
    const QString message = automatic ? QStringLiteral("设置成功,当前状态:群发计划!")
                                      : QStringLiteral("设置成功,当前状态:取消群发!");
    Dialogs::instance().notice(this, QString::fromUtf8(kTitle), message, Dialogs::Icon::Information);
    close();
}

void GroupSendWindow::onTargetListDoubleClicked()
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = m_list->indexOfTopLevelItem(selected.front());
    // The row index is checked against m_rowTargets, which fillTargetList filled alongside the
    // rows.
    if (row >= 0 && row < static_cast<int>(m_rowTargets.size()))
        m_controller.removeTarget(m_rowTargets[static_cast<std::size_t>(row)]);
}

}  // namespace karovi
