#pragma once

#include <QMetaObject>
#include <QObject>

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

namespace karovi {

// Work that may block (HTTP, downloads, searches, the chat desktop) run off the UI thread, its
// result handed back to the UI thread:
//
//   m_fetch.run([url](const std::atomic<bool>& cancel) { return Fetch(url, &cancel); },
//               [this](std::string page) { show(page); });
//
// work(cancel) runs on a worker thread over what it captured (a snapshot; never a widget or a
// model) and must give up soon once cancel becomes true: stop() and the destructor wait for it
// however long it takes, and no worker thread is ever left running on its own. deliver(result)
// then runs on the thread of this object, unless the result has been dropped: cancel() asks the
// running work to end and drops its results, and results never arrive after this object has
// gone. Work that throws gives no result and ends like dropped work, so its owner still learns
// of its end (idle()).
//
// Work that tells how far it has come takes a second argument, report, and a progress handler
// stands between the work and deliver:
//
//   m_filter.run([settings](const std::atomic<bool>& cancel, const auto& report) {
//                    return RunFilter(settings, report, &cancel); },
//                [this](int position) { m_bar->setValue(position); },
//                [this](FilterResult result) { show(result); });
//
// Each report(value) from the work becomes one progress(value) on the thread of this object,
// in the order reported and before the result; reports are dropped with their results.
//
// A concurrent task starts each piece of work at once on a thread of its own. A serial task
// runs all its work on one thread of its own, one piece after another in the order they were
// run: for a connection that must stay on one thread and serve one request at a time.
class BackgroundTask final : public QObject {
    Q_OBJECT
public:
    enum class Mode { Concurrent, Serial };

    explicit BackgroundTask(QObject* parent = nullptr) : BackgroundTask(Mode::Concurrent, parent) {}
    explicit BackgroundTask(Mode mode, QObject* parent = nullptr);
    // Stops: the work under way is cancelled and waited for.
    ~BackgroundTask() override;

    template <class Work, class Deliver>
    void run(Work work, Deliver deliver)
    {
        run([work = std::move(work)](const std::atomic<bool>& cancel, const auto&) mutable { return work(cancel); },
            [](const auto&) {}, std::move(deliver));
    }

    template <class Work, class Progress, class Deliver>
    void run(Work work, Progress progress, Deliver deliver)
    {
        if (m_stopped)
            return;
        ++m_running;
        start([inbox = m_inbox, generation = m_generation, work = std::move(work),
               progress = std::make_shared<Progress>(std::move(progress)),
               deliver = std::move(deliver)](const std::atomic<bool>& cancel) mutable {
            const auto report = [inbox, generation, progress](auto value) {
                inbox->post([generation, progress, value = std::move(value)](BackgroundTask& self) mutable {
                    if (generation == self.m_generation)
                        (*progress)(std::move(value));
                });
            };
            std::optional<std::remove_cvref_t<decltype(work(cancel, report))>> result;
            // Work cancelled while it waited for its turn never begins.
            if (!cancel) {
                try {
                    result.emplace(work(cancel, report));
                } catch (const std::exception& error) {
                    workFailed(error.what());
                } catch (...) {
                    workFailed("unknown exception");
                }
            }
            inbox->post([generation, deliver = std::move(deliver), result = std::move(result)](
                            BackgroundTask& self) mutable {
                if (result && generation == self.m_generation)
                    deliver(std::move(*result));
                self.workEnded();
            });
        });
    }

    // Asks the running work to end and drops whatever it gives; work of a serial task still
    // waiting for its turn never begins. Work run after this call is delivered again.
    void cancel();
    // Cancels, then waits until all work run so far has ended. The task is done with: work
    // run afterwards is dropped.
    void stop();

    // Whether work has been run whose result (delivered or dropped) has not come back yet.
    bool isRunning() const { return m_running > 0; }

    // The program is ending: stops every task made on the calling thread (the UI thread, which
    // makes them all), so that nothing their work uses goes before the work has ended.
    static void stopAll();

signals:
    // The last running work has come back, delivered or dropped.
    void idle();

private:
    // Where worker threads post; closed when the task goes, so that late work posts nowhere.
    class Inbox {
    public:
        explicit Inbox(BackgroundTask* task) : m_task(task) {}
        template <class Fn>
        void post(Fn fn)
        {
            std::lock_guard lock(m_mutex);
            if (m_task == nullptr)
                return;
            BackgroundTask* task = m_task;
            QMetaObject::invokeMethod(task, [task, fn = std::move(fn)]() mutable { fn(*task); }, Qt::QueuedConnection);
        }
        void close();

    private:
        std::mutex m_mutex;
        BackgroundTask* m_task;
    };
    class Threads;

    void start(std::function<void(const std::atomic<bool>& cancel)> job);
    void workEnded();
    static void workFailed(const char* what);

    std::shared_ptr<Inbox> m_inbox;
    std::unique_ptr<Threads> m_threads;
    std::uint64_t m_generation = 0;
    int m_running = 0;
    bool m_stopped = false;
};

}  // namespace karovi
