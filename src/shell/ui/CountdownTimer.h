#pragma once

#include <QObject>
#include <QTime>
#include <QTimer>
#include <functional>

namespace karovi {

class DrawListModel;

// Once a second names the coming period and the time left until the next draw (status-bar
// parts 7 and 8). The clock is injectable so tests choose the time.
class CountdownTimer final : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<QTime()>;

    explicit CountdownTimer(const DrawListModel& draws, QObject* parent = nullptr);

    void setClock(Clock clock) { clock_ = std::move(clock); }
    void start() { timer_.start(); }
    void stop() { timer_.stop(); }

    // One tick: computes both texts afresh from row 0 and the clock.
    void tick();

    const QString& periodText() const { return periodText_; }
    const QString& timeLeft() const { return timeLeft_; }

signals:
    void ticked(const QString& periodText, const QString& timeLeft);

private:
    const DrawListModel& draws_;
    Clock clock_;
    QTimer timer_;
    QString periodText_;
    QString timeLeft_;
};

}  // namespace karovi
