#include "engine/ui/PlanController.h"

#include <QPlainTextEdit>
#include <QTimer>

#include "engine/PlanWalk.h"
#include "engine/ui/PlayPanel.h"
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

QString canonicalToShown(const std::string& text)
{
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

}  // namespace

PlanController::PlanController(MainWindow& window, AppState& state, RecordDatabase& database, QObject* parent)
    : QObject(parent), window_(window), state_(state), database_(database)
{
    for (const Play& play : PlayTable()) {
        QWidget* page = window.playPage(play);
        if (!page)
            continue;
        auto* panel = new PlayPanel(play, page);
        panels_[static_cast<std::size_t>(play.number - 1)] = panel;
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
    connect(&state_, &AppState::planSettingsReloadRequested, this, &PlanController::loadPlanSettings);
    connect(&state_, &AppState::allPlansRefreshRequested, this, &PlanController::refreshAllPlans);
}

PlanInputs PlanController::inputsOf(const Play& play, const std::string& boxText) const
{
    const PlayPanel* p = panel(play);
    return PlanInputs{state_.drawList().rows(),
                      state_.startPeriod(),
                      state_.mirror(),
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
    if (result.boxChanged)
        p->setPlanText(result.boxText);
}

void PlanController::applyFormula(const Play& play, const std::string& formula)
{
    formulas_[static_cast<std::size_t>(play.number - 1)] = formula;
    computePlan(play);
}

void PlanController::loadPlanSettings() { runAll(true, false); }
void PlanController::refreshAllPlans() { runAll(false, true); }
void PlanController::refreshFavourites() { runAll(false, false); }

void PlanController::requestRefreshFavourites()
{
    if (favouritesRequested_)
        return;
    favouritesRequested_ = true;
    QTimer::singleShot(0, this, [this] {
        favouritesRequested_ = false;
        refreshFavourites();
    });
}

void PlanController::runAll(bool load, bool send)
{
    if (running_) {
        // Asked from inside a run (a slot of one of its signals): run once more afterwards,
        // with every step any of the requests asked for.
        pending_ = true;
        pendingLoad_ = pendingLoad_ || load;
        pendingSend_ = pendingSend_ || send;
        return;
    }
    running_ = true;

    if (load) {
        // Every stored value is in place before the plans run; the plans then run as a full
        // refresh does, which gives each favourites text its plays in play order.
        SettingsMirror mirror = state_.mirror();
        std::array<StoredPlay, kPlayCount> stored;
        for (int k = 1; k <= kPlayCount; ++k) {
            StoredPlay& s = stored[static_cast<std::size_t>(k - 1)];
            database_.withRecord(k, [&](RecordCursor& c) {
                const auto readPlay = [&] {
                    s.periodsIndex = c.ReadNumber("期数");
                    s.codesIndex = c.ReadNumber("码数");
                };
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
            formulas_[i] = std::move(stored[i].formula);
            if (PlayPanel* p = panels_[i]) {
                p->setPeriodsIndex(stored[i].periodsIndex);
                p->setCodesIndex(stored[i].codesIndex);
            }
        }
        state_.setMirror(mirror);
    }

    std::array<PlayPlanSettings, kPlayCount> plays;
    for (const Play& play : PlayTable()) {
        const auto i = static_cast<std::size_t>(play.number - 1);
        const PlayPanel* p = panels_[i];
        PlayPlanSettings& s = plays[i];
        s.formula = formulas_[i];
        s.periods = p ? p->periods() : kDefaultPeriodIndex + 1;
        s.codes = p ? p->codes() : play.defaultCodeIndex + 1;
        s.favourite = p && p->favourite();
        if (s.favourite)
            s.boxText = p->planText();  // only a ticked play's favourites step reads its old box
    }
    PlansOutcome outcome = RefreshPlans(state_.drawList().rows(), state_.startPeriod(), state_.mirror(), plays);

    for (std::size_t i = 0; i < panels_.size(); ++i)
        if (panels_[i] && outcome.boxes[i])
            panels_[i]->setPlanText(*outcome.boxes[i]);
    for (FavouritesGroup group : {FavouritesGroup::Position, FavouritesGroup::TwoStar, FavouritesGroup::ThreeStar})
        if (QPlainTextEdit* box = window_.favouritesBox(group))
            box->setPlainText(canonicalToShown(outcome.favourites.of(group)));
    state_.setFavourites(outcome.favourites);

    if (send)
        emit allPlansRefreshed();

    running_ = false;
    if (pending_) {
        const bool nextLoad = pendingLoad_;
        const bool nextSend = pendingSend_;
        pending_ = pendingLoad_ = pendingSend_ = false;
        runAll(nextLoad, nextSend);
    }
}

void PlanController::onSavePlaySettingsClicked(const Play& play)
{
    const PlayPanel* p = panel(play);
    if (!p)
        return;
    const int periodsIndex = p->periodsIndex();
    const int codesIndex = p->codesIndex();
    const std::string& formula = appliedFormula(play);
    const bool saved = database_.withRecord(play.number, [&](RecordCursor& c) {
        // Each write is tried, so one failure does not keep the others from being stored.
        const bool periods = c.WriteField("期数", periodsIndex);
        const bool codes = c.WriteField("码数", codesIndex);
        const bool applied = c.WriteField("应用的公式", std::string_view(formula));
        return periods && codes && applied;
    });
    if (saved)
        Dialogs::instance().notice(&window_, QStringLiteral("保存设置"), QStringLiteral("保存成功！"),
                                   Dialogs::Icon::Information);
    else
        Dialogs::instance().notice(&window_, QStringLiteral("保存设置"),
                                   QStringLiteral("保存失败！设置没有写入设置数据库。"), Dialogs::Icon::Warning);
}

}  // namespace karovi
