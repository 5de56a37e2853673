/*
 * Computes the plays' plans in the order RefreshOrder() gives over one shared history. It keeps
 * only the box texts that changed, and appends each plan's favourites text to its group's text, so
 * a group gathers texts in that order.
 */
#include "engine/PlanRefresh.h"

#include "engine/PlanWalk.h"

namespace karovi {

PlansOutcome RefreshPlans(const PlansSnapshot& snapshot)
{
    return RefreshPlans(snapshot.rows, snapshot.startPeriod, snapshot.mirror, snapshot.plays);
}

PlansOutcome RefreshPlans(const DrawRows& rows, std::string_view startPeriod, const SettingsMirror& mirror,
                          std::span<const PlayPlanSettings, kPlayCount> plays)
{
    PlansOutcome outcome;
    for (const Play* play : RefreshOrder()) {
        // Play numbers start at 1, so the settings and the boxes are indexed by number - 1.
        const auto index = static_cast<std::size_t>(play->number - 1);
        const PlayPlanSettings& settings = plays[index];
        const PlanInputs inputs{rows,     startPeriod,    mirror,           settings.periods,
                                settings.codes, settings.formula, settings.favourite, settings.boxText};
        PlanResult result = ComputePlan(*play, inputs);
        if (result.boxChanged)
            outcome.boxes[index] = std::move(result.boxText);
        outcome.favourites.of(GroupOf(*play).favourites) += result.favourites;
    }
    return outcome;
}

}  // namespace karovi
