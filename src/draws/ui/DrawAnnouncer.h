#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <string>
#include <vector>

#include "draws/VoiceSchedule.h"

namespace karovi {

class ClipPlayer;

// The digit voices: the lead-in and the eleven digit clips the program carries, played through
// one player for the whole run. Tests install a recorder in its place.
class DigitVoices {
public:
    // The installed player, else the program's own (made on first use, on the UI thread).
    static ClipPlayer& player();
    // Replaces the player (not owned); nullptr restores the program's own.
    static void install(ClipPlayer* player);
};

// Speaks a draw's digits: the lead-in, then one clip per digit half a second apart, driven by a
// timer so the UI thread never waits. A new announcement replaces one still running.
class DrawAnnouncer final : public QObject {
    Q_OBJECT
public:
    explicit DrawAnnouncer(QObject* parent = nullptr);

    // The announcement of the newest draw: nothing at all for empty digits.
    void announce(const std::string& digits);
    bool isSpeaking() const { return m_next < m_cues.size(); }

signals:
    // The last clip has been started (or there was nothing to play).
    void finished();
    // The first announcement that the player cannot play at all: why (once a run).
    void cannotSpeak(const QString& why);

private:
    void playDue();

    QTimer m_timer;
    QElapsedTimer m_clock;
    std::vector<ClipCue> m_cues;
    std::size_t m_next = 0;
    qint64 m_lateMs = 0;
    bool m_saidCannotSpeak = false;
};

}  // namespace karovi
