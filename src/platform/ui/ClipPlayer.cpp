#include "platform/ui/ClipPlayer.h"

#include "platform/ui/ProgramModule.h"

namespace karovi {
namespace {

class SilentClipPlayer final : public ClipPlayer {
public:
    void play(int) override {}
};

}  // namespace

std::unique_ptr<ClipPlayer> CreateSoundClipPlayer(const QHash<int, QUrl>& clips)
{
    if (auto* module = LoadProgramModule<SoundModule>(QStringLiteral("karovi_sound")))
        return module->createPlayer(clips);
    return std::make_unique<SilentClipPlayer>();
}

}  // namespace karovi
