#pragma once

#include <QMetaObject>
#include <QObject>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/ui/BackgroundWorker.h"

namespace karovi {

// Work that may block (HTTP, downloads, searches) run off the UI thread, its result handed
// back to the UI thread:
//
//   m_fetch.run([url](const std::atomic<bool>& cancel) { return Fetch(url, &cancel); },
//               [this](std::string page) { show(page); });
//
// work(cancel) runs on a worker thread over what it captured (a snapshot; never a widget or a
// model) and should give up soon once cancel becomes true. deliver(result) then runs on the
// thread of this object, unless the result has been dropped: cancel() asks the running work
// to end and drops its results, and results never arrive after this object has gone. Work
// that throws gives no result and ends like dropped work, so its owner still learns of its end
// (idle()). The destructor cancels and waits a bounded time (BackgroundWorker::kStopWait).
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
class BackgroundTask final : public QObject {
    Q_OBJECT
public:
    explicit BackgroundTask(QObject* parent = nullptr);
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
        ++m_running;
        m_worker.start([inbox = m_inbox, generation = m_generation, work = std::move(work),
                        progress = std::make_shared<Progress>(std::move(progress)),
                        deliver = std::move(deliver)](const std::atomic<bool>& cancel) mutable {
            const auto report = [inbox, generation, progress](auto value) {
                inbox->post([generation, progress, value = std::move(value)](BackgroundTask& self) mutable {
                    if (generation == self.m_generation)
                        (*progress)(std::move(value));
                });
            };
            std::optional<std::remove_cvref_t<decltype(work(cancel, report))>> result;
            try {
                result.emplace(work(cancel, report));
            } catch (const std::exception& error) {
                workFailed(error.what());
            } catch (...) {
                workFailed("unknown exception");
            }
            inbox->post([generation, deliver = std::move(deliver), result = std::move(result)](
                            BackgroundTask& self) mutable {
                if (result && generation == self.m_generation)
                    deliver(std::move(*result));
                self.workEnded();
            });
        });
    }

    // Asks the running work to end; whatever it gives is dropped. Work run after this call
    // is delivered again.
    void cancel();
    // Cancels, then waits up to `wait` for the running work to end.
    void stop(std::chrono::milliseconds wait = BackgroundWorker::kStopWait);

    // Whether work has been run whose result (delivered or dropped) has not come back yet.
    bool isRunning() const { return m_running > 0; }

signals:
    // The last running work has come back, delivered or dropped.
    void idle();

private:
    // Where worker threads post; detached when the task goes, so a late worker posts nowhere.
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
        void detach();

    private:
        std::mutex m_mutex;
        BackgroundTask* m_task;
    };

    void workEnded();
    static void workFailed(const char* what);

    std::shared_ptr<Inbox> m_inbox;
    BackgroundWorker m_worker;
    std::uint64_t m_generation = 0;
    int m_running = 0;
};

}  // namespace karovi
