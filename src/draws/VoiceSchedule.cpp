/*
 * Turns a draw's digits into timed clip cues and reports how long they last; both count one pause
 * for the lead-in's slot and one more for each character.
 */
#include "draws/VoiceSchedule.h"

namespace karovi {

std::vector<ClipCue> SpeechCues(bool leadIn, std::string_view digits, int pauseMs)
{
    std::vector<ClipCue> cues;
    int at = 0;
    if (leadIn)
        cues.push_back({at, VoiceClip::LeadIn});
    // The lead-in's pause is added even when it is skipped, so "12" at 500 ms cues its digits at
    // 1000 and 1500.
    at += pauseMs;
    for (char c : digits) {
        at += pauseMs;
        if (c == '0')
            cues.push_back({at, VoiceClip::Digit0});
        else if (c >= '1' && c <= '9')
            cues.push_back({at, static_cast<VoiceClip>(c - '0')});
    }
    return cues;
}

std::vector<ClipCue> NewestDrawCues(std::string_view digits)
{
    if (digits.empty())
        return {};
    return SpeechCues(true, digits, kAnnouncePauseMs);
}

// The lead-in's slot is one pause whether it plays or not.
int SpeechDurationMs(bool /*leadIn*/, std::string_view digits, int pauseMs)
{
    return pauseMs * (1 + static_cast<int>(digits.size()));
}

}  // namespace karovi
