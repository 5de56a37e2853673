#include "draws/ui/DrawAnnouncer.h"

#include <QCoreApplication>
#include <QHash>
#include <QUrl>

#include <algorithm>

#include "platform/ui/ClipPlayer.h"

// Resources of a static library are registered by hand.
static void InitVoiceResources()
{
    Q_INIT_RESOURCE(voice);
}

namespace karovi {

namespace {

ClipPlayer* g_installed = nullptr;

QHash<int, QUrl> VoiceClipSources()
{
    InitVoiceResources();
    const auto url = [](const QString& name) { return QUrl(QStringLiteral("qrc:/voice/%1.wav").arg(name)); };
    QHash<int, QUrl> clips;
    clips.insert(static_cast<int>(VoiceClip::LeadIn), url(QStringLiteral("leadin")));
    for (int d = 1; d <= 9; ++d)
        clips.insert(d, url(QStringLiteral("digit%1").arg(d)));
    clips.insert(static_cast<int>(VoiceClip::Unused10), url(QStringLiteral("digit4")));  // the table's spare copy of 4
    clips.insert(static_cast<int>(VoiceClip::Digit0), url(QStringLiteral("digit0")));
    return clips;
}

}  // namespace

ClipPlayer& DigitVoices::player()
{
    if (g_installed != nullptr)
        return *g_installed;
    // Made once and kept for the run; it goes while the application object still exists, since
    // the sound effects need it to shut down.
    static SoundEffectClipPlayer* own = [] {
        auto* player = new SoundEffectClipPlayer(VoiceClipSources());
        qAddPostRoutine([] { delete own; own = nullptr; });
        return player;
    }();
    return *own;
}

void DigitVoices::install(ClipPlayer* player)
{
    g_installed = player;
}

DrawAnnouncer::DrawAnnouncer(QObject* parent) : QObject(parent)
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &DrawAnnouncer::playDue);
}

void DrawAnnouncer::announce(const std::string& digits)
{
    timer_.stop();
    cues_ = NewestDrawCues(digits);
    next_ = 0;
    if (cues_.empty()) {
        emit finished();
        return;
    }
    lateMs_ = 0;
    clock_.start();
    playDue();
}

void DrawAnnouncer::playDue()
{
    // Cues are timed from the start of the announcement. When the UI thread was busy and a tick
    // comes late, the later clips move back by as much, so two clips never sound at once.
    const qint64 now = clock_.elapsed();
    lateMs_ = std::max(lateMs_, now - cues_[next_].atMs);
    DigitVoices::player().play(static_cast<int>(cues_[next_++].clip));
    if (next_ < cues_.size()) {
        timer_.start(static_cast<int>(std::max<qint64>(0, cues_[next_].atMs + lateMs_ - now)));
        return;
    }
    emit finished();
}

}  // namespace karovi
