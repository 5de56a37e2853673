/*
 * Lays out 18 line edits from the kBoxes table, fills them from the settings database and the
 * start period combo from the draw list on construction, and on save writes them in one
 * transaction. Each table entry ties a box either to a record-1 field or to the 参数 field of a
 * group record, and MirrorText maps the same entry to its place in the settings mirror. After the
 * write, the texts go into the shared state's mirror together with the start period, whatever the
 * database answered. Then saved is emitted and the outcome is reported.
 */
#include "shell/ui/SettingsWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <utility>

#include "platform/database/RecordDatabase.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/SelectClamped.h"
#include "platform/ui/WindowPlacement.h"
#include "shell/ui/AppState.h"

namespace karovi {

namespace {

// Where a box's text lives: a record-1 field, or 参数 of the record of a position group.
struct BoxInfo {
    const char* name;   // objectName, shared with the settings mirror
    const char* label;
    QPoint labelPlace;
    QPoint boxPlace;
    const char* field;  // record-1 field, or nullptr for a group name
    int group;          // PositionGroup index (record group + 1) for a group name, else -1
};

// In the order the window reads and writes record 1, then records 2 to 11.
constexpr BoxInfo kBoxes[SettingsWindow::kBoxCount] = {
    {"编辑框_进行中", "进行中", {5, 211}, {61, 207}, "进行", -1},
    {"编辑框_中", "中奖", {5, 185}, {61, 182}, "中", -1},
    {"编辑框_挂", "无中", {136, 182}, {194, 179}, "挂", -1},
    {"编辑框_左括号", "左括号", {5, 158}, {61, 157}, "左括号", -1},
    {"编辑框_右括号", "右括号", {136, 155}, {194, 155}, "右括号", -1},
    {"编辑框_公式数", "公式搜索", {136, 211}, {194, 207}, "公式数", -1},
    {"编辑框_个位参数", "个位参数", {132, 109}, {194, 105}, nullptr, 0},
    {"编辑框_群发数量", "群发量", {7, 134}, {61, 132}, "群发数量", -1},
    {"编辑框_十位参数", "十位参数", {132, 82}, {194, 81}, nullptr, 1},
    {"编辑框_百位参数", "百位参数", {132, 58}, {194, 57}, nullptr, 2},
    {"编辑框_千位参数", "千位参数", {132, 33}, {194, 33}, nullptr, 3},
    {"编辑框_万位参数", "万位参数", {132, 7}, {194, 9}, nullptr, 4},
    {"编辑框_后二参数", "后二参数", {5, 111}, {61, 108}, nullptr, 5},
    {"编辑框_前二参数", "前二参数", {5, 84}, {61, 83}, nullptr, 6},
    {"编辑框_后三参数", "后三参数", {5, 60}, {61, 58}, nullptr, 7},
    {"编辑框_中三参数", "中三参数", {5, 36}, {61, 33}, nullptr, 8},
    {"编辑框_前三参数", "前三参数", {5, 12}, {61, 8}, nullptr, 9},
    {"编辑框_五星参数", "五星参数", {132, 134}, {194, 130}, nullptr, 10},
};

// Holds a group name: group 0 reads it from record 1, and group g > 0 reads it from record g + 1.
constexpr const char* kGroupNameField = "参数";

// The mirror's text behind a box.
std::string& MirrorText(SettingsMirror& mirror, const BoxInfo& box)
{
    // Group entries index groupNames by their group; the others are matched by field name, and the
    // only field that matches none of the six checks in the table is 群发数量, which falls through to
    // groupSendCount.
    if (box.group >= 0)
        return mirror.groupNames[box.group];
    std::string_view field = box.field;
    if (field == "进行") return mirror.inProgress;
    if (field == "中") return mirror.hit;
    if (field == "挂") return mirror.miss;
    if (field == "左括号") return mirror.leftBracket;
    if (field == "右括号") return mirror.rightBracket;
    if (field == "公式数") return mirror.formulaCount;
    return mirror.groupSendCount;
}

}  // namespace

SettingsWindow::SettingsWindow(AppState& state, RecordDatabase& db, QWidget* parent)
    : QDialog(parent), m_state(state), m_db(db)
{
    setObjectName(QStringLiteral("系统设置"));
    setWindowTitle(QStringLiteral("系统设置"));
    setFixedSize(273, 302);
    PlaceWindow(this, QPoint(50, 50));

    for (int i = 0; i < kBoxCount; ++i) {
        const BoxInfo& info = kBoxes[i];
        auto* label = new QLabel(QString::fromUtf8(info.label), this);
        label->setGeometry(QRect(info.labelPlace, QSize(55, 16)));
        m_boxes[i] = new QLineEdit(this);
        m_boxes[i]->setObjectName(QString::fromUtf8(info.name));
        m_boxes[i]->setGeometry(QRect(info.boxPlace, QSize(68, 20)));
    }

    auto* startLabel = new QLabel(QStringLiteral("始期"), this);
    startLabel->setGeometry(5, 240, 55, 16);
    m_startPeriod = new QComboBox(this);
    m_startPeriod->setObjectName(QStringLiteral("组合框1"));
    m_startPeriod->setGeometry(61, 235, 120, 20);

    auto* saveButton = new QPushButton(QStringLiteral("保存设置"), this);
    saveButton->setObjectName(QStringLiteral("按钮_保存设置"));
    saveButton->setGeometry(186, 235, 80, 32);
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });

    // Tab through the boxes as they stand on the form: row by row, left before right.
    std::array<QWidget*, kBoxCount + 2> order{};
    std::copy(m_boxes.begin(), m_boxes.end(), order.begin());
    std::sort(order.begin(), order.begin() + kBoxCount, [](QWidget* a, QWidget* b) {
        // Dividing (y + 12) by 25 puts boxes a few pixels apart in the same row: 编辑框_挂 at (194,
        // 179) and 编辑框_中 at (61, 182) both fall in row 7, so 编辑框_中 comes first by x.
        auto place = [](QWidget* w) { return std::pair((w->y() + 12) / 25, w->x()); };  // rows ~25 px apart
        return place(a) < place(b);
    });
    // The start period combo and then the save button close the tab chain after the sorted boxes.
    order[kBoxCount] = m_startPeriod;
    order[kBoxCount + 1] = saveButton;
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    load();
}

void SettingsWindow::load()
{
    const DrawListModel& draws = m_state.drawList();
    // Periods are listed in row order; with fewer than 31 draws the selection is clamped to the
    // last item.
    for (int row = 0; row < draws.count(); ++row)
        m_startPeriod->addItem(QString::fromStdString(draws.period(row)));
    SelectClamped(m_startPeriod, kStartPeriodItem);

    // Record 1 holds the seven named fields and group 0's name in 参数; the filter picks those eight
    // boxes.
    m_db.withRecord(1, [&](RecordCursor& record) {
        for (int i = 0; i < kBoxCount; ++i)
            if (kBoxes[i].field || kBoxes[i].group == 0)
                m_boxes[i]->setText(QString::fromStdString(
                    record.ReadText(kBoxes[i].field ? kBoxes[i].field : kGroupNameField)));
    });
    // Groups 1 to 10 each have their own record: 十位参数 (group 1) reads record 2, and 五星参数 (group
    // 10) reads record 11.
    for (int i = 0; i < kBoxCount; ++i)
        if (kBoxes[i].group > 0)
            m_db.withRecord(kBoxes[i].group + 1, [&](RecordCursor& record) {
                m_boxes[i]->setText(QString::fromStdString(record.ReadText(kGroupNameField)));
            });
}

bool SettingsWindow::save()
{
    // The texts are read once, so the database and the mirror receive the same values.
    std::array<std::string, kBoxCount> texts;
    for (int i = 0; i < kBoxCount; ++i)
        texts[i] = m_boxes[i]->text().toStdString();

    // One save, one transaction: every box is stored, or none is.
    const bool stored = m_db.transaction([&] {
        // The first field that fails to write ends this loop with false, and then none of the
        // group records is written.
        bool ok = m_db.withRecord(1, [&](RecordCursor& record) {
            for (int i = 0; i < kBoxCount; ++i)
                if ((kBoxes[i].field || kBoxes[i].group == 0) &&
                    !record.WriteField(kBoxes[i].field ? kBoxes[i].field : kGroupNameField, texts[i]))
                    return false;
            return true;
        });
        // ok guards each step, so a group record is written only while every earlier write has
        // succeeded.
        for (int i = 0; ok && i < kBoxCount; ++i)
            if (kBoxes[i].group > 0)
                ok = m_db.withRecord(kBoxes[i].group + 1,
                                     [&](RecordCursor& record) { return record.WriteField(kGroupNameField, texts[i]); });
        return ok;
    });

    // The settings take effect for this run even when the file refused them.
    SettingsMirror mirror = m_state.mirror();
    for (int i = 0; i < kBoxCount; ++i)
        MirrorText(mirror, kBoxes[i]) = texts[i];
    m_state.setMirror(mirror);
    // The start period goes to the state only; no database field is written for it.
    m_state.setStartPeriod(m_startPeriod->currentText().toStdString());
    // Emitted before the result notice, so whatever responds to it has run before the user sees
    // the outcome.
    emit saved();

    if (stored)
        Dialogs::instance().notice(this, QStringLiteral("保存设置"), QStringLiteral("保存成功！"),
                                   Dialogs::Icon::Information);
    else
        Dialogs::instance().notice(this, QStringLiteral("保存设置"),
                                   QStringLiteral("保存失败！设置没有写入设置数据库：本次运行已按新设置计算，下次启动时仍是原来的设置。"),
                                   Dialogs::Icon::Warning);
    return stored;
}

}  // namespace karovi
