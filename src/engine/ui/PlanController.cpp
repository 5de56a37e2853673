/*
 * Connects each play's panel to the plan engine and the settings database. The constructor builds
 * one PlayPanel per play page and routes its signals to handlers. computePlan reruns a single play
 * from its panel values and applied formula. runAll can reload every stored setting first, then
 * reruns all plans and favourites through RefreshPlans, writes the boxes back and can emit
 * allPlansRefreshed. m_running guards against reentry, and requests made during a run fold into
 * one more run afterwards.
 */
#include "engine/ui/PlanController.h"

#include <QPlainTextEdit>
#include <QTimer>

#include "engine/PlanWalk.h"
#include "shell/ui/PlayPanel.h"
#include "platform/RecordDatabase.h"
#include "platform/ui/Dialogs.h"
#include "shell/ui/AppState.h"
#include "shell/ui/MainWindow.h"

namespace karovi {
namespace {

// What one record of the settings database gives a play.
struct StoredPlay {
    int periodsIndex = 0;
    int codesIndex = 0;
    std::string formula;
};

// The boxes show "\n" line breaks while the program's texts use "\r\n", so "a\r\nb" is shown as
// "a\nb".
QString canonicalToShown(const std::string& text)
{
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

}  // namespace

PlanController::PlanController(MainWindow& window, AppState& state, RecordDatabase& database, QObject* parent)
    : QObject(parent), m_window(window), m_state(state), m_database(database)
{
    for (const Play& play : PlayTable()) {
        QWidget* page = window.playPage(play);
        // A play without a page gets no panel. The code below falls back to default combo values
        // when a play has no panel.
        if (!page)
            continue;
        auto* panel = new PlayPanel(play, page);
        m_panels[static_cast<std::size_t>(play.number - 1)] = panel;
        // The lambdas keep a pointer to the table entry instead of capturing the loop variable.
        const Play* p = &play;
        connect(panel, &PlayPanel::saveClicked, this, [this, p] { onSavePlaySettingsClicked(*p); });
        connect(panel, &PlayPanel::refreshClicked, this, [this, p] { onRefreshPlanClicked(*p); });
        connect(panel, &PlayPanel::periodsChosen, this, [this, p] { onPeriodsComboSelected(*p); });
        connect(panel, &PlayPanel::codesChosen, this, [this, p] { onCodesComboSelected(*p); });
        connect(panel, &PlayPanel::favouriteClicked, this, [this, p] { onAddToSendClicked(*p); });
        connect(panel, &PlayPanel::searchClicked, this, [this, p] { emit searchRequested(p->number); });
    }
    // A draw added by hand reloads the plan settings; the settings window's save reruns every
    // plan before it reports.
    connect(&m_state, &AppState::planSettingsReloadRequested, this, &PlanController::loadPlanSettings);
    connect(&m_state, &AppState::allPlansRefreshRequested, this, &PlanController::refreshAllPlans);
}

// Without a panel, periods and codes are the default combo indexes plus one, because the combo
// items are numbered from 1.
PlanInputs PlanController::inputsOf(const Play& play, const std::string& boxText) const
{
    const PlayPanel* p = panel(play);
    return PlanInputs{m_state.drawList().rows(),
                      m_state.startPeriod(),
                      m_state.mirror(),
                      p ? p->periods() : kDefaultPeriodIndex + 1,
                      p ? p->codes() : play.defaultCodeIndex + 1,
                      appliedFormula(play),
                      p && p->favourite(),
                      boxText};
}

// A play without a panel is skipped. The box is only rewritten when the walk ran, so an empty
// formula leaves the text as it is.
void PlanController::computePlan(const Play& play)
{
    PlayPanel* p = panel(play);
    if (!p)
        return;
    const std::string box = p->planText();
    PlanResult result = ComputePlan(play, inputsOf(play, box));
    if (result.boxChanged)
        p->setPlanText(result.boxText);
}

void PlanController::applyFormula(const Play& play, const std::string& formula)
{
    // The formula is kept per play in slot number - 1, and the play's plan is rerun at once.
    m_formulas[static_cast<std::size_t>(play.number - 1)] = formula;
    computePlan(play);
}

// The three entry points differ only in whether stored settings are loaded first and whether
// allPlansRefreshed is emitted afterwards.
void PlanController::loadPlanSettings() { runAll(true, false); }
void PlanController::refreshAllPlans() { runAll(false, true); }
void PlanController::refreshFavourites() { runAll(false, false); }

// Many requests before the event loop turns give one refresh. The flag is cleared before the
// refresh runs, so a request made during it schedules another.
void PlanController::requestRefreshFavourites()
{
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
    // For example, if a slot of allPlansRefreshed calls loadPlanSettings, the current run finishes
    // first and is then followed by one runAll(true, false).
    if (m_running) {
        // Asked from inside a run (a slot of one of its signals): run once more afterwards,
        // with every step any of the requests asked for.
        m_pending = true;
        m_pendingLoad = m_pendingLoad || load;
        m_pendingSend = m_pendingSend || send;
        return;
    }
    m_running = true;

    if (load) {
        // Every stored value is in place before the plans run; the plans then run as a full
        // refresh does, which gives each favourites text its plays in play order.
        SettingsMirror mirror = m_state.mirror();
        std::array<StoredPlay, kPlayCount> stored;
        for (int k = 1; k <= kPlayCount; ++k) {
            StoredPlay& s = stored[static_cast<std::size_t>(k - 1)];
            m_database.withRecord(k, [&](RecordCursor& c) {
                const auto readPlay = [&] {
                    s.periodsIndex = c.ReadNumber("期数");
                    s.codesIndex = c.ReadNumber("码数");
                };
                // Maps record k to groupNames[k - 1]. Records 1 to 11 each fill one group name,
                // and records past 11 have none.
                const auto groupName = [&](int record) -> std::string& { return mirror.groupNames[static_cast<std::size_t>(record - 1)]; };
                if (k == 1) {
                    readPlay();
                    s.formula = c.ReadText("应用的公式");
                    mirror.inProgress = c.ReadText("进行");
                    mirror.hit = c.ReadText("中");
                    mirror.miss = c.ReadText("挂");
                    mirror.leftBracket = c.ReadText("左括号");
                    mirror.rightBracket = c.ReadText("右括号");
                    groupName(1) = c.ReadText("参数");
                    mirror.formulaCount = c.ReadText("公式数");
                    mirror.groupSendCount = c.ReadText("群发数量");
                } else if (k <= 10) {
                    readPlay();
                    groupName(k) = c.ReadText("参数");
                    s.formula = c.ReadText("应用的公式");
                } else if (k == 11) {
                    groupName(k) = c.ReadText("参数");
                    readPlay();
                    s.formula = c.ReadText("应用的公式");
                } else {
                    readPlay();
                    s.formula = c.ReadText("应用的公式");
                }
            });
        }
        for (const Play& play : PlayTable()) {
            const auto i = static_cast<std::size_t>(play.number - 1);
            // Moved out because the local array is not read again.
            m_formulas[i] = std::move(stored[i].formula);
            if (PlayPanel* p = m_panels[i]) {
                // Stored indexes go through SelectClamped, so one past a combo's items selects its
                // last item.
                p->setPeriodsIndex(stored[i].periodsIndex);
                p->setCodesIndex(stored[i].codesIndex);
            }
        }
        // Set before the plans run, so RefreshPlans reads the loaded marks, brackets and counts
        // from m_state.
        m_state.setMirror(mirror);
    }

    std::array<PlayPlanSettings, kPlayCount> plays;
    for (const Play& play : PlayTable()) {
        const auto i = static_cast<std::size_t>(play.number - 1);
        const PlayPanel* p = m_panels[i];
        PlayPlanSettings& s = plays[i];
        s.formula = m_formulas[i];
        s.periods = p ? p->periods() : kDefaultPeriodIndex + 1;
        s.codes = p ? p->codes() : play.defaultCodeIndex + 1;
        s.favourite = p && p->favourite();
        if (s.favourite)
            s.boxText = p->planText();  // only a ticked play's favourites step reads its old box
    }
    // RefreshPlans gives an optional box per play, and the loop below only writes the boxes that
    // have a value.
    PlansOutcome outcome = RefreshPlans(m_state.drawList().rows(), m_state.startPeriod(), m_state.mirror(), plays);

    for (std::size_t i = 0; i < m_panels.size(); ++i)
        if (m_panels[i] && outcome.boxes[i])
            m_panels[i]->setPlanText(*outcome.boxes[i]);
    // The favourites boxes show "\n" while m_state keeps the "\r\n" texts.
    for (FavouritesGroup group : {FavouritesGroup::Position, FavouritesGroup::TwoStar, FavouritesGroup::ThreeStar})
        if (QPlainTextEdit* box = m_window.favouritesBox(group))
            box->setPlainText(canonicalToShown(outcome.favourites.of(group)));
    m_state.setFavourites(outcome.favourites);

    if (send)
        emit allPlansRefreshed();

    // Cleared before the pending check so that the follow-up call runs at once instead of being
    // deferred again.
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
    const PlayPanel* p = panel(play);
    if (!p)
        return;
    // The combo positions are stored, not the numbers they show.
    const int periodsIndex = p->periodsIndex();
    const int codesIndex = p->codesIndex();
    const std::string& formula = appliedFormula(play);
    const bool saved = m_database.withRecord(play.number, [&](RecordCursor& c) {
        // Each write is tried, so one failure does not keep the others from being stored.
        const bool periods = c.WriteField("期数", periodsIndex);
        const bool codes = c.WriteField("码数", codesIndex);
        const bool applied = c.WriteField("应用的公式", std::string_view(formula));
        return periods && codes && applied;
    });
    // The user is told whether the write succeeded. Nothing is rerun here.
    if (saved)
        Dialogs::instance().notice(&m_window, QStringLiteral("保存设置"), QStringLiteral("保存成功！"),
                                   Dialogs::Icon::Information);
    else
        Dialogs::instance().notice(&m_window, QStringLiteral("保存设置"),
                                   QStringLiteral("保存失败！设置没有写入设置数据库。"), Dialogs::Icon::Warning);
}

}  // namespace karovi
