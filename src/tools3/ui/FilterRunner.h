#pragma once

#include <QObject>
#include <thread>

#include "tools3/FilterChain.h"

namespace karovi {

// Runs the three-star chain on a thread of its own, one run at a time, and reports on the
// thread the runner lives in. Destroying the runner stops a run between two stages and waits
// for it, so a run never outlives the window it was started from and its result is dropped.
class FilterRunner : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~FilterRunner() override;

    bool running() const { return m_running; }

    // Starts a run on its own copy of the settings; false, and nothing started, while a run lasts.
    bool start(ThreeStarSettings settings);

signals:
    void progressed(int position);
    void finished(const karovi::ThreeStarResult& result);

private:
    std::jthread m_thread;
    bool m_running = false;
};

}  // namespace karovi
