#pragma once

#include <string_view>
#include <vector>

namespace karovi {

// The clips of the draw announcement, numbered as the digit-voice table numbers them: 1 to 9
// speak their digit, 10 repeats the sound of 4 and is never scheduled, 11 speaks 0. The lead-in
// has a number of its own.
enum class VoiceClip {
    LeadIn = 0,
    Digit1 = 1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Unused10 = 10,
    Digit0 = 11,
};

inline constexpr int kDigitClipCount = 11;
inline constexpr int kAnnouncePauseMs = 500;

struct ClipCue {
    int atMs;
    VoiceClip clip;

    bool operator==(const ClipCue&) const = default;
};

// When each clip of an announcement starts: the lead-in (when asked for) at 0, then one pause,
// then for every character one more pause and its digit's clip. A character that is no digit
// keeps its pause and plays nothing. The last cue is the end of the announcement.
std::vector<ClipCue> SpeechCues(bool leadIn, std::string_view digits, int pauseMs = kAnnouncePauseMs);

// The cues of the newest draw's announcement: nothing at all for empty digits.
std::vector<ClipCue> NewestDrawCues(std::string_view digits);

// How long an announcement keeps its caller's sequence busy: the start of its last clip.
int SpeechDurationMs(bool leadIn, std::string_view digits, int pauseMs = kAnnouncePauseMs);

}  // namespace karovi
