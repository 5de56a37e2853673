#pragma once

#include <QElapsedTimer>
#include <vector>

#include "draws/VoiceSchedule.h"
#include "draws/ui/DrawAnnouncer.h"
#include "platform/ui/ClipPlayer.h"

namespace karovi::test {

// Stands in for the sound device: records which clip was asked for and when.
class ClipRecorder final : public ClipPlayer {
public:
    ClipRecorder()
    {
        clock.start();
        DigitVoices::install(this);
    }
    ~ClipRecorder() override { DigitVoices::install(nullptr); }

    void play(int clip) override
    {
        clips.push_back(static_cast<VoiceClip>(clip));
        times.push_back(clock.elapsed());
    }

    void clear()
    {
        clips.clear();
        times.clear();
    }

    QElapsedTimer clock;
    std::vector<VoiceClip> clips;
    std::vector<qint64> times;
};

}  // namespace karovi::test
