#pragma once

#include <array>
#include <atomic>
#include <string>
#include <vector>

#include "broadcast/GroupSendSettings.h"
#include "platform/x11/ChatDesktop.h"

namespace karovi {

// The five posts of a group send, in the order they go out.
enum class SendStep { ThreeStarPlans, TwoStarPlans, PositionPlans, DrawNotice, Suffix };
inline constexpr int kSendStepCount = 5;

// The texts of one group send as they stood when it was asked for.
struct SendTexts {
    std::string threeStarPlans;  // the favourites boxes' texts ("\r\n" line breaks)
    std::string twoStarPlans;
    std::string positionPlans;
    std::string drawNotice;      // DrawNoticeLine of the newest draw
};

// One group send: every text it posts, which steps run, and the windows it goes to, all
// copied when the send was asked for, so later changes do not reach it.
struct SendJob {
    std::array<std::string, kSendStepCount> texts;  // by SendStep
    std::array<bool, kSendStepCount> steps{};        // by SendStep: whether the step runs
    std::vector<DesktopWindowId> targets;
};

// A job from the send options (a step runs only when its flag is 1; the suffix step posts the
// advert words), the texts and the targets.
SendJob MakeSendJob(const GroupSendSettings& settings, SendTexts texts, std::vector<DesktopWindowId> targets);

// A post that did not go through.
struct FailedPost {
    DesktopWindowId target;
    SendStep step;
    PasteOutcome paste;       // Pasted when the paste went through but Enter was not pressed
};

struct SendReport {
    int sent = 0;                      // posts pasted and sent with Enter
    std::vector<FailedPost> failures;  // in the order they happened
    std::string unavailableReason;     // non-empty: nothing was tried
    bool stopped = false;              // the run was called off before its end
};

// Posts the job: step by step, each step to every target in order, a paste and then Enter. A
// post whose paste was not taken gets no Enter and is reported; the next target is served all
// the same. `stop` is looked at before every post.
SendReport SendFavourites(const SendJob& job, ChatDesktop& desktop, const std::atomic<bool>& stop);

}  // namespace karovi
