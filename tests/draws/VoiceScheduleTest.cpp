/*
 * Checks the cue list a draw's digits are turned into: the lead-in at 0, the first digit two
 * pauses later and each further character one pause on, with an empty text giving no cues and the
 * duration reaching the last cue.
 */
#include <gtest/gtest.h>

#include "draws/VoiceSchedule.h"

namespace karovi {
namespace {

using enum VoiceClip;

TEST(VoiceSchedule, LeadInThenOneClipPerDigitHalfASecondApart)
{
    struct Case {
        const char* digits;
        std::vector<ClipCue> cues;
    };
    const Case cases[] = {
        {"01234", {{0, LeadIn}, {1000, Digit0}, {1500, Digit1}, {2000, Digit2}, {2500, Digit3}, {3000, Digit4}}},
        {"567", {{0, LeadIn}, {1000, Digit5}, {1500, Digit6}, {2000, Digit7}}},
        {"55", {{0, LeadIn}, {1000, Digit5}, {1500, Digit5}}},
        // A character that is no digit keeps its pause and plays nothing.
        {"8x9", {{0, LeadIn}, {1000, Digit8}, {2000, Digit9}}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NewestDrawCues(c.digits), c.cues) << c.digits;
    // Clip 10 is never scheduled.
    for (const ClipCue& cue : SpeechCues(true, "0123456789"))
        EXPECT_NE(cue.clip, Unused10);
}

TEST(VoiceSchedule, WithoutLeadInTheFirstDigitStillWaitsTwoPauses)
{
    EXPECT_EQ(SpeechCues(false, "12", 100), (std::vector<ClipCue>{{200, Digit1}, {300, Digit2}}));
    // With 500 ms pauses the fifth digit starts at 1000 + 4 × 500 = 3000, which is the duration
    // expected.
    EXPECT_EQ(SpeechDurationMs(true, "12345"), 3000);
}

}  // namespace
}  // namespace karovi
