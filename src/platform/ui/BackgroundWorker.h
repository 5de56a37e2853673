#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace karovi {

// Blocking work (page requests) on threads of its own that their owner can call off. The work
// gets a cancel flag to hand to its HTTP requests; at the end the owner cancels and waits a
// bounded time, so the program neither ends under a request still in flight nor hangs on work
// that ignores the flag.
class BackgroundWorker {
public:
    // How long stop() waits by default: a cancelled request ends within about a second.
    static constexpr std::chrono::milliseconds kStopWait{3000};

    BackgroundWorker() = default;
    ~BackgroundWorker();
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    // Runs work(cancel) on a new thread and returns at once; earlier work keeps running.
    void start(std::function<void(const std::atomic<bool>& cancel)> work);
    // Asks all running work to end early.
    void cancel();
    // Cancels, then waits up to `wait` for all work to end; work still running then is left
    // to end on its own.
    void stop(std::chrono::milliseconds wait = kStopWait);

private:
    struct Shared;
    struct Thread {
        std::shared_ptr<Shared> shared;
        std::thread thread;
    };

    std::vector<Thread> m_threads;
};

}  // namespace karovi
