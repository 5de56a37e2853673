/*
 * Runs each piece of work on a thread of its own and shares a Shared block with it through a
 * shared_ptr, so the block outlives the worker even when the thread is detached. The thread sets
 * done under the mutex and then notifies. start joins threads that have already finished. stop
 * cancels, waits until one common deadline, joins the threads that finished and detaches the rest.
 */
#include "platform/ui/BackgroundWorker.h"

#include <condition_variable>
#include <mutex>

namespace karovi {

struct BackgroundWorker::Shared {
    std::atomic<bool> cancel = false;
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
};

BackgroundWorker::~BackgroundWorker()
{
    stop();
}

void BackgroundWorker::start(std::function<void(const std::atomic<bool>& cancel)> work)
{
    // Threads whose work has ended are joined here, so they do not pile up.
    std::erase_if(m_threads, [](Thread& t) {
        {
            std::lock_guard lock(t.shared->mutex);
            if (!t.shared->done)
                return false;
        }
        t.thread.join();
        return true;
    });
    auto shared = std::make_shared<Shared>();
    std::thread thread([shared, work = std::move(work)]() mutable {
        work(shared->cancel);
        work = nullptr;  // what the work holds goes before its end is reported
        std::lock_guard lock(shared->mutex);
        shared->done = true;
        shared->ended.notify_all();
    });
    m_threads.push_back({std::move(shared), std::move(thread)});
}

void BackgroundWorker::cancel()
{
    for (Thread& t : m_threads)
        t.shared->cancel = true;
}

void BackgroundWorker::stop(std::chrono::milliseconds wait)
{
    cancel();
    // There is one deadline for all threads: with a wait of 3000 ms, three slow threads still take
    // about 3 s in all, not 9.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (Thread& t : m_threads) {
        bool done;
        {
            std::unique_lock lock(t.shared->mutex);
            // The predicate protects against spurious wakeups and also covers work that finished
            // before the wait began.
            done = t.shared->ended.wait_until(lock, deadline, [&t] { return t.shared->done; });
        }
        if (done)
            t.thread.join();
        else
            t.thread.detach();
    }
    m_threads.clear();
}

}  // namespace karovi
