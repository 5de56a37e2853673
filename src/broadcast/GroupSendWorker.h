#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/x11/ChatDesktop.h"

namespace karovi {

// The one thread that talks to the chat desktop. Group sends and looks at the desktop queue up
// here and run one at a time in the order they were posted, so two sends never interleave and
// the desktop (with its connection) only ever serves this thread. Posting never waits for
// the work.
class GroupSendWorker {
public:
    // A piece of work: it gets the desktop and the flag that asks it to end early.
    using Job = std::function<void(ChatDesktop& desktop, const std::atomic<bool>& stop)>;
    // Makes the desktop, on the worker thread, before the first job runs.
    using DesktopFactory = std::function<std::unique_ptr<ChatDesktop>()>;

    explicit GroupSendWorker(DesktopFactory makeDesktop);
    ~GroupSendWorker();
    GroupSendWorker(const GroupSendWorker&) = delete;
    GroupSendWorker& operator=(const GroupSendWorker&) = delete;

    // Queues a job behind those already waiting.
    void post(Job job);
    // Asks the running job to end, drops the waiting ones and waits for the thread. Jobs
    // posted afterwards are dropped.
    void stop();

private:
    void run();

    DesktopFactory m_makeDesktop;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    std::atomic<bool> m_stop = false;
    std::thread m_thread;  // last: starts once the members above exist
};

}  // namespace karovi
