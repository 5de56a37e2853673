#pragma once

#include <QMetaObject>
#include <QObject>
#include <mutex>

namespace karovi {

// Where a detached worker thread hands its result back to a UI-thread object. The object
// detaches the inbox when it goes, so a worker that finishes later (a slow page during
// shut-down) posts nowhere; posting and detaching are serialised, so neither races the other.
template <class Target>
class WorkerInbox {
public:
    explicit WorkerInbox(Target* target) : m_target(target) {}

    // Runs fn(target) on the target's thread, unless the target has gone.
    template <class Fn>
    void post(Fn fn)
    {
        std::lock_guard lock(m_mutex);
        if (m_target == nullptr)
            return;
        Target* self = m_target;
        // A queued call whose object is deleted before it runs is discarded with the object.
        QMetaObject::invokeMethod(self, [self, fn = std::move(fn)]() mutable { fn(*self); }, Qt::QueuedConnection);
    }

    void detach()
    {
        std::lock_guard lock(m_mutex);
        m_target = nullptr;
    }

private:
    std::mutex m_mutex;
    Target* m_target;
};

}  // namespace karovi
