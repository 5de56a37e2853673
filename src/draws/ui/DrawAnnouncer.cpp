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
    static ClipPlayer* own = [] {
        ClipPlayer* player = CreateSoundClipPlayer(VoiceClipSources()).release();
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
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &DrawAnnouncer::playDue);
}

void DrawAnnouncer::announce(const std::string& digits)
{
    m_timer.stop();
    m_cues = NewestDrawCues(digits);
    m_next = 0;
    if (m_cues.empty()) {
        emit finished();
        return;
    }
    if (!m_saidCannotSpeak) {
        if (const QString why = DigitVoices::player().unavailable(); !why.isEmpty()) {
            m_saidCannotSpeak = true;
            emit cannotSpeak(why);
        }
    }
    m_lateMs = 0;
    m_clock.start();
    playDue();
}

void DrawAnnouncer::playDue()
{
    // Cues are timed from the start of the announcement. When the UI thread was busy and a tick
    // comes late, the later clips move back by as much, so two clips never sound at once.
    const qint64 now = m_clock.elapsed();
    m_lateMs = std::max(m_lateMs, now - m_cues[m_next].atMs);
    DigitVoices::player().play(static_cast<int>(m_cues[m_next++].clip));
    if (m_next < m_cues.size()) {
        m_timer.start(static_cast<int>(std::max<qint64>(0, m_cues[m_next].atMs + m_lateMs - now)));
        return;
    }
    emit finished();
}

}  // namespace karovi
