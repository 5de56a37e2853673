#pragma once

#include <QObject>

#include "platform/ui/ClipPlayer.h"

namespace karovi {

// The module karovi_sound: clip players on Qt Multimedia.
class SoundPlugin final : public QObject, public SoundModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KAROVI_SOUND_MODULE_IID)
    Q_INTERFACES(karovi::SoundModule)

public:
    std::unique_ptr<ClipPlayer> createPlayer(const QHash<int, QUrl>& clips) override;
};

}  // namespace karovi
