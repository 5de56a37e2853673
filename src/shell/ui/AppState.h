#pragma once

#include <QObject>
#include <string>

#include "engine/PlanState.h"
#include "shell/ui/DrawListModel.h"

namespace karovi {

// What the main window's parts share on the UI thread: the draw history, the settings mirror,
// the start period (始期) and the three favourites texts, plus the requests one part makes of
// another. Only the UI thread reads or changes it; workers receive copies (drawList().snapshot(),
// mirror(), startPeriod()) and hand their results back with queued calls.
class AppState final : public QObject {
    Q_OBJECT
public:
    explicit AppState(QObject* parent = nullptr);

    DrawListModel& drawList() { return m_drawList; }
    const DrawListModel& drawList() const { return m_drawList; }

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
    void favouritesChanged();
    void voiceOnChanged(bool on);

    // Requests answered by other parts of the program (connect with the default, direct
    // connection: the sender relies on them having run when emit returns).
    // The list was emptied by a lottery choice or 手动更新: fetch the chosen lottery's draws.
    void drawsReloadRequested();
    // A draw was added by hand and the list sorted, with 语音 on: speak row 0's digits.
    void newestDrawAnnounceRequested();
    // A draw was added by hand: load the per-play settings and rerun every plan.
    void planSettingsReloadRequested();
    // The settings window saved: rebuild every plan and the favourites now, before it reports.
    void allPlansRefreshRequested();

private:
    DrawListModel m_drawList;
    SettingsMirror m_mirror;
    std::string m_startPeriod;
    Favourites m_favourites;
    bool m_voiceOn = true;
};

}  // namespace karovi
