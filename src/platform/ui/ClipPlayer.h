#pragma once

#include <QHash>
#include <QObject>
#include <QUrl>

class QSoundEffect;

namespace karovi {

// Plays short sound clips, each known by a number. A play request returns at once; the clip
// plays once to its end on its own and is not cut off by a request for another clip. Unknown
// numbers and playback failures (no sound device) play nothing and report nothing.
class ClipPlayer {
public:
    virtual ~ClipPlayer() = default;
    virtual void play(int clip) = 0;
};

// The player on Qt Multimedia: one preloaded QSoundEffect per clip.
class SoundEffectClipPlayer final : public QObject, public ClipPlayer {
    Q_OBJECT
public:
    // clips: number -> WAV source (a file or a qrc: address). Several numbers may share a source.
    explicit SoundEffectClipPlayer(const QHash<int, QUrl>& clips, QObject* parent = nullptr);
    ~SoundEffectClipPlayer() override;

    void play(int clip) override;

private:
    QHash<int, QSoundEffect*> m_effects;
};

}  // namespace karovi
