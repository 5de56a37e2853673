/*
 * Builds a group-send job and posts it through a ChatDesktop. MakeSendJob fixes which of the five
 * steps run and keeps only their texts. SendFavourites walks the steps in SendStep order and,
 * within each, the targets in order, counting successes and collecting failures. The stop flag can
 * end the run partway, and the report then holds what was done so far.
 */
#include "broadcast/SendFavourites.h"

#include <utility>

namespace karovi {

SendJob MakeSendJob(const GroupSendSettings& settings, SendTexts texts, std::vector<DesktopWindowId> targets)
{
    // Flags and texts line up by SendStep index; the suffix text comes from settings.suffixText,
    // not from SendTexts.
    const std::array<int, kSendStepCount> flags{settings.sendThreeStarPlans, settings.sendTwoStarPlans,
                                                settings.sendPositionPlans, settings.sendDrawNotice,
                                                settings.sendSuffix};
    std::array<std::string, kSendStepCount> all{std::move(texts.threeStarPlans), std::move(texts.twoStarPlans),
                                                std::move(texts.positionPlans), std::move(texts.drawNotice),
                                                settings.suffixText};
    SendJob job;
    for (std::size_t s = 0; s < flags.size(); ++s) {
        job.steps[s] = IsFlagSet(flags[s]);
        // Texts of skipped steps stay empty: with only sendSuffix set, just texts[4] holds
        // anything.
        if (job.steps[s])
            job.texts[s] = std::move(all[s]);
    }
    job.targets = std::move(targets);
    return job;
}

SendReport SendFavourites(const SendJob& job, ChatDesktop& desktop, const std::atomic<bool>& stop)
{
    SendReport report;
    report.unavailableReason = desktop.unavailableReason();
    // An unavailable desktop gives a report with sent 0 and no failures.
    if (!report.unavailableReason.empty())
        return report;
    for (int i = 0; i < kSendStepCount; ++i) {
        const auto s = static_cast<std::size_t>(i);
        if (!job.steps[s])
            continue;
        const auto step = static_cast<SendStep>(i);
        for (const DesktopWindowId& target : job.targets) {
            // A stop seen at a step's first target leaves the earlier steps fully posted.
            if (stop) {
                report.stopped = true;
                return report;
            }
            const PasteOutcome pasted = desktop.pasteText(target, job.texts[s]);
            if (pasted != PasteOutcome::Pasted)
                report.failures.push_back({target, step, pasted});
            else if (desktop.pressEnter(target))
                ++report.sent;
            else
                report.failures.push_back({target, step, PasteOutcome::Pasted});
        }
    }
    return report;
}

}  // namespace karovi
