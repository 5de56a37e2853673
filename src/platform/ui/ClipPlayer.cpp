#include "platform/ui/ClipPlayer.h"

#include "platform/ui/ProgramModule.h"

namespace karovi {
namespace {

class SilentClipPlayer final : public ClipPlayer {
public:
    explicit SilentClipPlayer(QString problem) : m_problem(std::move(problem)) {}
    void play(int) override {}
    QString unavailable() const override { return m_problem; }

private:
    QString m_problem;
};

}  // namespace

std::unique_ptr<ClipPlayer> CreateSoundClipPlayer(const QHash<int, QUrl>& clips)
{
    const auto loaded = LoadProgramModule<SoundModule>(QStringLiteral("karovi_sound"));
    if (loaded.module != nullptr)
        return loaded.module->createPlayer(clips);
    return std::make_unique<SilentClipPlayer>(loaded.problem);
}

}  // namespace karovi
