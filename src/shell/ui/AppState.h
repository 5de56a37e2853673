#pragma once

#include <QObject>
#include <string>

#include "engine/PlanState.h"
#include "shell/ui/DrawListModel.h"

namespace karovi {

// What the main window's parts share on the UI thread: the draw history, the chosen lottery, the
// settings mirror, the start period (始期), the three favourites texts and the 语音 box. It holds
// state only: the parts tell what happened through signals of their own, which src/app connects.
// Only the UI thread reads or changes it; workers receive copies (drawList().snapshot(),
// mirror(), startPeriod()) and hand their results back with queued calls.
class AppState final : public QObject {
    Q_OBJECT
public:
    explicit AppState(QObject* parent = nullptr);

    DrawListModel& drawList() { return m_drawList; }
    const DrawListModel& drawList() const { return m_drawList; }

    // The chosen lottery: the index of its name in kLotteryNames, the item of 组合框_开奖. Every
    // start follows 重庆时时彩 (0) first; an index outside the seven lotteries changes nothing.
    int lotteryChoice() const { return m_lotteryChoice; }
    void setLotteryChoice(int lottery);

    // Marks, brackets, counts and group names every plan and search reads. Before the first
    // settings load or save the brackets and the 五星 name are empty.
    const SettingsMirror& mirror() const { return m_mirror; }
    void setMirror(const SettingsMirror& mirror);

    // The period plans and searches start from; empty at start, never cleared by a reload.
    const std::string& startPeriod() const { return m_startPeriod; }
    void setStartPeriod(const std::string& period);

    // The 定位, 二星 and 三星 favourites texts, always published whole.
    const Favourites& favourites() const { return m_favourites; }
    void setFavourites(const Favourites& favourites);

    // The 语音 box: whether a new draw's digits are spoken. It mutes the voice only.
    bool voiceOn() const { return m_voiceOn; }
    void setVoiceOn(bool on);

signals:
    void lotteryChoiceChanged(int lottery);
    void favouritesChanged();
    void voiceOnChanged(bool on);

private:
    DrawListModel m_drawList;
    int m_lotteryChoice = 0;
    SettingsMirror m_mirror;
    std::string m_startPeriod;
    Favourites m_favourites;
    bool m_voiceOn = true;
};

}  // namespace karovi
