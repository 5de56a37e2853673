#include "platform/ui/BackgroundTask.h"

#include <QtGlobal>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <thread>
#include <vector>

namespace karovi {

namespace {

// The tasks made on this thread, for stopAll(); a task stays on the thread that made it.
std::vector<BackgroundTask*>& TasksOfThisThread()
{
    thread_local std::vector<BackgroundTask*> tasks;
    return tasks;
}

}  // namespace

// The threads of one task. Every piece of work gets the cancel flag that was current when it
// was started; cancel() sets that flag and starts a fresh one for later work.
class BackgroundTask::Threads {
public:
    using Job = std::function<void(const std::atomic<bool>& cancel)>;

    explicit Threads(Mode mode) : m_mode(mode) {}
    ~Threads() { stop(); }
    Threads(const Threads&) = delete;
    Threads& operator=(const Threads&) = delete;

    void start(Job job)
    {
        if (m_mode == Mode::Serial)
            queue(std::move(job));
        else
            startThread(std::move(job));
    }

    void cancel()
    {
        *m_cancel = true;
        m_cancel = std::make_shared<std::atomic<bool>>(false);
    }

    // Cancels and joins every thread.
    void stop()
    {
        cancel();
        for (Concurrent& t : m_concurrent)
            t.thread.join();
        m_concurrent.clear();
        {
            std::lock_guard lock(m_mutex);
            m_closing = true;
        }
        m_wake.notify_one();
        if (m_serial.joinable())
            m_serial.join();
    }

private:
    using Flag = std::shared_ptr<std::atomic<bool>>;
    struct Concurrent {
        std::thread thread;
        Flag ended;
    };
    struct Queued {
        Job job;
        Flag cancel;
    };

    void startThread(Job job)
    {
        // Threads whose work has ended are joined here, so they do not pile up.
        std::erase_if(m_concurrent, [](Concurrent& t) {
            if (!*t.ended)
                return false;
            t.thread.join();
            return true;
        });
        auto ended = std::make_shared<std::atomic<bool>>(false);
        m_concurrent.reserve(m_concurrent.size() + 1);
        m_concurrent.push_back({std::thread([job = std::move(job), cancel = m_cancel, ended]() mutable {
                                    job(*cancel);
                                    job = nullptr;  // what the work holds goes before its end is noted
                                    *ended = true;
                                }),
                                ended});
    }

    void queue(Job job)
    {
        {
            std::lock_guard lock(m_mutex);
            m_queue.push_back({std::move(job), m_cancel});
        }
        if (!m_serial.joinable())
            m_serial = std::thread([this] { serve(); });
        m_wake.notify_one();
    }

    // The serial thread: the queued work in order until the task stops. Work cancelled in the
    // queue still passes through, so that its end is reported.
    void serve()
    {
        for (;;) {
            Queued next;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_closing || !m_queue.empty(); });
                if (m_queue.empty())
                    return;
                next = std::move(m_queue.front());
                m_queue.pop_front();
            }
            next.job(*next.cancel);
        }
    }

    const Mode m_mode;
    Flag m_cancel = std::make_shared<std::atomic<bool>>(false);
    std::vector<Concurrent> m_concurrent;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Queued> m_queue;
    bool m_closing = false;
    std::thread m_serial;
};

BackgroundTask::BackgroundTask(Mode mode, QObject* parent)
    : QObject(parent), m_inbox(std::make_shared<Inbox>(this)), m_threads(std::make_unique<Threads>(mode))
{
    TasksOfThisThread().push_back(this);
}

BackgroundTask::~BackgroundTask()
{
    std::erase(TasksOfThisThread(), this);
    m_inbox->close();
    // Work still under way is cut short and waited for, so that nothing it uses goes before it.
    stop();
}

void BackgroundTask::Inbox::close()
{
    std::lock_guard lock(m_mutex);
    m_task = nullptr;
}

void BackgroundTask::start(std::function<void(const std::atomic<bool>& cancel)> job)
{
    m_threads->start(std::move(job));
}

void BackgroundTask::cancel()
{
    ++m_generation;
    m_threads->cancel();
}

void BackgroundTask::stop()
{
    m_stopped = true;
    ++m_generation;
    m_threads->stop();
}

void BackgroundTask::stopAll()
{
    for (BackgroundTask* task : TasksOfThisThread())
        task->stop();
}

void BackgroundTask::workFailed(const char* what)
{
    qWarning("background work failed: %s", what);
}

void BackgroundTask::workEnded()
{
    if (--m_running == 0)
        emit idle();
}

}  // namespace karovi
