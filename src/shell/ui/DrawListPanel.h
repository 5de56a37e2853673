#pragma once

#include <QObject>
#include <QPointer>
#include <array>
#include <string>

#include "common/Lottery.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QTableView;
class QWidget;

namespace karovi {

class AppState;
class LotteryWindow;

// The draw list column (group 分组框2): the draw list 超级列表框, the lottery combo 组合框_开奖,
// the 语音 box 选择框_报号 and the buttons 手动更新 (按钮_更新) and 添加号码 (按钮_添加). The combo
// and the box show the chosen lottery and the 语音 setting of the shared state.
class DrawListPanel final : public QObject {
    Q_OBJECT
public:
    // For each lottery, the karovi.ini key ([sources]) to fill in when none of its result pages
    // has an address; "" for a lottery that has one.
    using UnsetSources = std::array<std::string, kLotteryCount>;

    // Fills `group` with the column's controls; the panel lives as long as the group.
    DrawListPanel(QGroupBox* group, AppState& state, UnsetSources unsetSources = {});

    // The key a lottery lacks; "" when it has a result page.
    const std::string& unsetSource(int lottery) const;

    // A button of 彩种选择: makes `index` the chosen lottery and reloads its draws.
    void chooseLottery(int index);
    // A lottery choice: empties the list for the chosen lottery's draws.
    void reloadDraws();
    // 手动更新: the same, but a lottery without a result page keeps its list, since nothing would
    // fill it again (its draws come by hand).
    void manualUpdate();
    // While an update runs, 手动更新 and the lottery combo are disabled.
    void setUpdateRunning(bool running);
    // Double-click: deletes the selected row, nothing else.
    void deleteSelectedDraw();
    // 添加号码: the window 添加号码, modal.
    void openAddDrawWindow();
    // The window 彩种选择, not modal, owned by `owner`; one at a time.
    void showLotteryWindow(QWidget* owner);
    LotteryWindow* lotteryWindow() const;

signals:
    // The list was emptied by 手动更新 or a lottery choice: the chosen lottery's draws are to be
    // fetched anew.
    void listEmptiedForReload();
    // A draw typed into 添加号码 is in the list, sorted in.
    void drawAdded();

private:
    AppState& m_state;
    UnsetSources m_unsetSources;
    QTableView* m_list;
    QComboBox* m_lottery;
    QCheckBox* m_voice;
    QPushButton* m_update;
    QPushButton* m_add;
    QPointer<LotteryWindow> m_lotteryWindow;
};

}  // namespace karovi
