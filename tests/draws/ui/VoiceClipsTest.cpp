#include <QFile>
#include <gtest/gtest.h>

#include <cstring>

#include "draws/ui/DrawAnnouncer.h"
#include "platform/ui/ClipPlayer.h"

namespace karovi {
namespace {

// Duration in milliseconds of a PCM WAV file; -1 when it is not one.
int WavDurationMs(const QByteArray& wav)
{
    if (wav.size() < 44 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE")
        return -1;
    auto u32 = [&](int at) {
        std::uint32_t v;
        std::memcpy(&v, wav.constData() + at, 4);
        return v;
    };
    std::uint32_t byteRate = 0;
    for (int at = 12; at + 8 <= wav.size();) {
        const QByteArray id = wav.mid(at, 4);
        const std::uint32_t size = u32(at + 4);
        if (id == "fmt ")
            byteRate = u32(at + 16);
        if (id == "data")
            return byteRate == 0 ? -1 : static_cast<int>(1000.0 * size / byteRate);
        at += 8 + static_cast<int>(size + (size & 1));
    }
    return -1;
}

TEST(VoiceClips, EveryClipIsCarriedAndEndsBeforeTheNextOneStarts)
{
    DigitVoices::install(nullptr);
    // The program's own player registers the clips; playing without a sound device is silent.
    DigitVoices::player().play(static_cast<int>(VoiceClip::Digit5));

    const QString lead = QStringLiteral(":/voice/leadin.wav");
    QFile leadFile(lead);
    ASSERT_TRUE(leadFile.open(QIODevice::ReadOnly));
    const int leadMs = WavDurationMs(leadFile.readAll());
    EXPECT_GT(leadMs, 100);
    EXPECT_LT(leadMs, 2 * kAnnouncePauseMs);  // two pauses before the first digit

    for (int d = 0; d <= 9; ++d) {
        QFile file(QStringLiteral(":/voice/digit%1.wav").arg(d));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << d;
        const QByteArray wav = file.readAll();
        const int ms = WavDurationMs(wav);
        EXPECT_GT(ms, 100) << d;
        EXPECT_LT(ms, kAnnouncePauseMs) << d;
        EXPECT_LT(wav.size(), 64 * 1024) << d;
    }
}

}  // namespace
}  // namespace karovi
