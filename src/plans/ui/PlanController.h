#pragma once

#include <QObject>
#include <array>
#include <string>

#include "common/PlayTable.h"
#include "engine/PlanRefresh.h"
#include "engine/PlanWalk.h"
#include "shell/ui/PlanPages.h"

namespace karovi {

class AppState;
class PlayPanel;
class RecordDatabase;

// The plans of the main window's 45 play panels: the applied formulas, the settings load,
// the full refreshes with the favourites, and the panels' handlers. Everything runs on the UI
// thread over the current draw list and settings; a run publishes its plan boxes and the
// three favourites boxes whole when it ends, and runs never interleave.
class PlanController final : public QObject {
    Q_OBJECT

public:
    // Answers the panels' controls, and shows the favourites in their boxes.
    PlanController(const PlayPanels& panels, const FavouritesBoxes& favourites, AppState& state,
                   RecordDatabase& database, QObject* parent = nullptr);

    PlayPanel* panel(const Play& play) const;

    const std::string& appliedFormula(const Play& play) const
    {
        return m_formulas[static_cast<std::size_t>(play.number - 1)];
    }
    // Gives the play a formula chosen from a search and reruns its plan; nothing is saved.
    void applyFormula(const Play& play, const std::string& formula);

    // Reruns one play's plan into its box. Its favourites lines show at the next full refresh.
    void computePlan(const Play& play);

    // Loads every play's 期数, 码数 and formula and the settings mirror from the settings
    // database, reruns all plans and shows the rebuilt favourites.
    void loadPlanSettings();
    // Reruns all plans, shows the favourites, then emits allPlansRefreshed (the group send).
    void refreshAllPlans();
    // The same without the group send.
    void refreshFavourites();
    // A favourites refresh at the next turn of the event loop; requests made before it runs
    // are merged into that one run.
    void requestRefreshFavourites();

    // The panel handlers, public so that tests call them as the controls do.
    void onSavePlaySettingsClicked(const Play& play);
    void onRefreshPlanClicked(const Play& play) { computePlan(play); }
    void onPeriodsComboSelected(const Play& play) { computePlan(play); }
    void onCodesComboSelected(const Play& play) { computePlan(play); }
    void onAddToSendClicked(const Play& /*play*/) { requestRefreshFavourites(); }

signals:
    // The end of every RefreshAllPlans, after the favourites boxes were written: the group
    // send posts from here when it is switched on.
    void allPlansRefreshed();

private:
    // One full run: optionally loading the stored settings first, optionally ending with the
    // group-send hook.
    void runAll(bool load, bool send);
    PlanInputs inputsOf(const Play& play, const std::string& boxText) const;

    PlayPanels m_panels;
    FavouritesBoxes m_favourites;
    AppState& m_state;
    RecordDatabase& m_database;
    std::array<std::string, kPlayCount> m_formulas;
    bool m_running = false;
    // Requests made while a run is under way, merged into one more run that does all of them.
    bool m_pending = false;
    bool m_pendingLoad = false;
    bool m_pendingSend = false;
    bool m_favouritesRequested = false;
};

}  // namespace karovi
