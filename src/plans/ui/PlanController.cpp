/*
 * Drives plan computation for the play panels. Single-play actions go through computePlan, which
 * reruns ComputePlan on the panel's current box text. Full runs go through runAll: it optionally
 * loads the stored settings, gathers every play's settings, calls RefreshPlans, writes the changed
 * plan boxes and the three favourites boxes, and stores the favourites in AppState. The flags
 * m_running and m_pending turn any run requested during a run into one follow-up run.
 * requestRefreshFavourites merges requests made before the event loop turns into a single run.
 */
#include "plans/ui/PlanController.h"

#include <QPlainTextEdit>
#include <QTimer>

#include "engine/PlanWalk.h"
#include "engine/StoredPlans.h"
#include "platform/ui/BoxText.h"
#include "platform/ui/Dialogs.h"
#include "shell/ui/AppState.h"
#include "shell/ui/PlayPanel.h"

namespace karovi {

PlanController::PlanController(const PlayPanels& panels, const FavouritesBoxes& favourites, AppState& state,
                               RecordDatabase& database, QObject* parent)
    : QObject(parent), m_panels(panels), m_favourites(favourites), m_state(state), m_database(database)
{
    // Plays without a panel are skipped, so their handlers are never connected.
    for (const Play& play : PlayTable()) {
        PlayPanel* panel = m_panels.of(play);
        if (!panel)
            continue;
        // The lambdas capture a pointer to the PlayTable entry, with this as the context, so the
        // connections end when the controller is destroyed.
        const Play* p = &play;
        connect(panel, &PlayPanel::saveClicked, this, [this, p] { onSavePlaySettingsClicked(*p); });
        connect(panel, &PlayPanel::refreshClicked, this, [this, p] { onRefreshPlanClicked(*p); });
        connect(panel, &PlayPanel::periodsChosen, this, [this, p] { onPeriodsComboSelected(*p); });
        connect(panel, &PlayPanel::codesChosen, this, [this, p] { onCodesComboSelected(*p); });
        connect(panel, &PlayPanel::favouriteClicked, this, [this, p] { onAddToSendClicked(*p); });
    }
}

PlayPanel* PlanController::panel(const Play& play) const { return m_panels.of(play); }

PlanInputs PlanController::inputsOf(const Play& play, const std::string& boxText) const
{
    const PlayPanel* p = panel(play);
    // When a play has no panel, the inputs fall back to the default indexes plus one, and
    // favourite is false.
    return PlanInputs{m_state.drawList().rows(),
                      m_state.startPeriod(),
                      m_state.mirror(),
                      p ? p->periods() : kDefaultPeriodIndex + 1,
                      p ? p->codes() : play.defaultCodeIndex + 1,
                      appliedFormula(play),
                      p && p->favourite(),
                      boxText};
}

void PlanController::computePlan(const Play& play)
{
    PlayPanel* p = panel(play);
    if (!p)
        return;
    const std::string box = p->planText();
    PlanResult result = ComputePlan(play, inputsOf(play, box));
    // The box is written only when ComputePlan reports a change.
    if (result.boxChanged)
        p->setPlanText(result.boxText);
}

void PlanController::applyFormula(const Play& play, const std::string& formula)
{
    // play.number is 1-based, so play 1 uses slot 0; a number outside 1..kPlayCount would index
    // past the array.
    m_formulas[static_cast<std::size_t>(play.number - 1)] = formula;
    computePlan(play);
}

void PlanController::loadPlanSettings() { runAll(true, false); }
void PlanController::refreshAllPlans() { runAll(false, true); }
void PlanController::refreshFavourites() { runAll(false, false); }

void PlanController::requestRefreshFavourites()
{
    // A second request made before the timer fires is dropped. The flag is cleared inside the
    // callback before the refresh, so a request made during that refresh schedules another one.
    if (m_favouritesRequested)
        return;
    m_favouritesRequested = true;
    QTimer::singleShot(0, this, [this] {
        m_favouritesRequested = false;
        refreshFavourites();
    });
}

void PlanController::runAll(bool load, bool send)
{
    if (m_running) {
        // Asked from inside a run (a slot of one of its signals): run once more afterwards,
        // with every step any of the requests asked for.
        m_pending = true;
        // Flags are OR-ed together. For example, a refreshFavourites (false, false) and a
        // refreshAllPlans (false, true) made during one run become a single rerun with send set to
        // true.
        m_pendingLoad = m_pendingLoad || load;
        m_pendingSend = m_pendingSend || send;
        return;
    }
    m_running = true;

    if (load) {
        // Every stored value is in place before the plans run; the plans then run as a full
        // refresh does, which gives each favourites text its plays in play order.
        StoredPlans stored = LoadStoredPlans(m_database, m_state.mirror());
        for (const Play& play : PlayTable()) {
            StoredPlay& s = stored.plays[static_cast<std::size_t>(play.number - 1)];
            m_formulas[static_cast<std::size_t>(play.number - 1)] = std::move(s.formula);
            if (PlayPanel* p = panel(play)) {
                p->setPeriodsIndex(s.periodsIndex);
                p->setCodesIndex(s.codesIndex);
            }
        }
        // The mirror is set before the collection below, so RefreshPlans reads the stored mirror.
        m_state.setMirror(stored.mirror);
    }

    std::array<PlayPlanSettings, kPlayCount> plays;
    for (const Play& play : PlayTable()) {
        const auto i = static_cast<std::size_t>(play.number - 1);
        const PlayPanel* p = panel(play);
        PlayPlanSettings& s = plays[i];
        s.formula = m_formulas[i];
        s.periods = p ? p->periods() : kDefaultPeriodIndex + 1;
        s.codes = p ? p->codes() : play.defaultCodeIndex + 1;
        s.favourite = p && p->favourite();
        // The old box text is filled only for ticked plays and stays empty for the rest.
        if (s.favourite)
            s.boxText = p->planText();  // only a ticked play's favourites step reads its old box
    }
    PlansOutcome outcome = RefreshPlans(m_state.drawList().rows(), m_state.startPeriod(), m_state.mirror(), plays);

    for (const Play& play : PlayTable()) {
        const auto& box = outcome.boxes[static_cast<std::size_t>(play.number - 1)];
        // A play whose outcome holds no box keeps its current text.
        if (PlayPanel* p = panel(play); p && box)
            p->setPlanText(*box);
    }
    for (FavouritesGroup group : {FavouritesGroup::Position, FavouritesGroup::TwoStar, FavouritesGroup::ThreeStar})
        if (QPlainTextEdit* box = m_favourites.of(group))
            box->setPlainText(ShownBoxText(outcome.favourites.of(group)));
    m_state.setFavourites(outcome.favourites);

    // The signal comes after the boxes and AppState are updated, so its slots see the new
    // favourites.
    if (send)
        emit allPlansRefreshed();

    // m_running is cleared before the rerun so the recursive call runs instead of queueing itself.
    // The pending flags are copied and cleared first, so requests made during the rerun queue
    // afresh.
    m_running = false;
    if (m_pending) {
        const bool nextLoad = m_pendingLoad;
        const bool nextSend = m_pendingSend;
        m_pending = m_pendingLoad = m_pendingSend = false;
        runAll(nextLoad, nextSend);
    }
}

void PlanController::onSavePlaySettingsClicked(const Play& play)
{
    PlayPanel* p = panel(play);
    if (!p)
        return;
    // Saves this play's two indexes and its applied formula; the mirror is not saved here.
    const bool saved = SaveStoredPlay(m_database, play.number, {p->periodsIndex(), p->codesIndex(), appliedFormula(play)});
    if (saved)
        Dialogs::instance().notice(p->window(), QStringLiteral("保存设置"), QStringLiteral("保存成功！"),
                                   Dialogs::Icon::Information);
    else
        Dialogs::instance().notice(p->window(), QStringLiteral("保存设置"),
                                   QStringLiteral("保存失败！设置没有写入设置数据库。"), Dialogs::Icon::Warning);
}

}  // namespace karovi
