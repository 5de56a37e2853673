#include "platform/ui/ClipPlayer.h"

#include <QSoundEffect>

namespace karovi {

SoundEffectClipPlayer::SoundEffectClipPlayer(const QHash<int, QUrl>& clips, QObject* parent) : QObject(parent)
{
    QHash<QUrl, QSoundEffect*> bySource;
    for (auto it = clips.begin(); it != clips.end(); ++it) {
        QSoundEffect*& effect = bySource[it.value()];
        if (effect == nullptr) {
            effect = new QSoundEffect(this);
            effect->setSource(it.value());  // loads in the background
        }
        m_effects.insert(it.key(), effect);
    }
}

SoundEffectClipPlayer::~SoundEffectClipPlayer() = default;

void SoundEffectClipPlayer::play(int clip)
{
    QSoundEffect* effect = m_effects.value(clip);
    if (effect == nullptr || effect->status() == QSoundEffect::Error)
        return;
    effect->play();
}

}  // namespace karovi
