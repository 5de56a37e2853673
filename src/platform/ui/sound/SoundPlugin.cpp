#include "platform/ui/sound/SoundPlugin.h"

#include <QSoundEffect>

namespace karovi {
namespace {

// One preloaded QSoundEffect per clip.
class SoundEffectClipPlayer final : public ClipPlayer {
public:
    explicit SoundEffectClipPlayer(const QHash<int, QUrl>& clips)
    {
        QHash<QUrl, QSoundEffect*> bySource;
        for (auto it = clips.begin(); it != clips.end(); ++it) {
            QSoundEffect*& effect = bySource[it.value()];
            if (effect == nullptr) {
                effect = new QSoundEffect(&m_owner);
                effect->setSource(it.value());  // loads in the background
            }
            m_effects.insert(it.key(), effect);
        }
    }

    void play(int clip) override
    {
        QSoundEffect* effect = m_effects.value(clip);
        if (effect == nullptr || effect->status() == QSoundEffect::Error)
            return;
        effect->play();
    }

private:
    QObject m_owner;  // of the effects
    QHash<int, QSoundEffect*> m_effects;
};

}  // namespace

std::unique_ptr<ClipPlayer> SoundPlugin::createPlayer(const QHash<int, QUrl>& clips)
{
    return std::make_unique<SoundEffectClipPlayer>(clips);
}

}  // namespace karovi
