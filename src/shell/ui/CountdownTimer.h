#pragma once

#include <QObject>
#include <QTime>
#include <QTimer>
#include <functional>

namespace karovi {

class DrawListModel;

// Once a second names the coming period and the time left until the next draw (ticked), which
// the shell shows in the status bar. The clock is injectable so tests choose the time.
class CountdownTimer final : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<QTime()>;

    explicit CountdownTimer(const DrawListModel& draws, QObject* parent = nullptr);

    void setClock(Clock clock) { m_clock = std::move(clock); }
    void start() { m_timer.start(); }
    void stop() { m_timer.stop(); }

    // One tick: computes both texts afresh from row 0 and the clock.
    void tick();

signals:
    void ticked(const QString& periodText, const QString& timeLeft);

private:
    const DrawListModel& m_draws;
    Clock m_clock;
    QTimer m_timer;
};

}  // namespace karovi
