#pragma once

#include <QHash>
#include <QString>
#include <QUrl>
#include <QtPlugin>
#include <memory>

namespace karovi {

// Plays short sound clips, each known by a number. A play request returns at once; the clip
// plays once to its end on its own and is not cut off by a request for another clip. Unknown
// numbers and playback failures (no sound device) play nothing and report nothing.
class ClipPlayer {
public:
    virtual ~ClipPlayer() = default;
    virtual void play(int clip) = 0;
    // Why this player plays nothing at all (its module could not load), in words for the user;
    // empty for a player that plays.
    virtual QString unavailable() const { return {}; }
};

// The sound output (Qt Multimedia) lives in the module karovi_sound (ProgramModule.h), which
// the first player loads.
class SoundModule {
public:
    virtual ~SoundModule() = default;
    // A player that preloads each clip: number -> WAV source (a file or a qrc: address).
    // Several numbers may share a source.
    virtual std::unique_ptr<ClipPlayer> createPlayer(const QHash<int, QUrl>& clips) = 0;
};

// A player from the module; without the module, one that plays nothing and says why. UI thread
// only.
std::unique_ptr<ClipPlayer> CreateSoundClipPlayer(const QHash<int, QUrl>& clips);

}  // namespace karovi

#define KAROVI_SOUND_MODULE_IID "karovi.SoundModule/1"
Q_DECLARE_INTERFACE(karovi::SoundModule, KAROVI_SOUND_MODULE_IID)
