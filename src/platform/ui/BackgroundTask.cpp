#include "platform/ui/BackgroundTask.h"

#include <QtGlobal>

namespace karovi {

BackgroundTask::BackgroundTask(QObject* parent) : QObject(parent), m_inbox(std::make_shared<Inbox>(this)) {}

BackgroundTask::~BackgroundTask()
{
    m_inbox->detach();
    // Work still under way is cut short, and waited for, so that the program never ends under it.
    m_worker.stop();
}

void BackgroundTask::Inbox::detach()
{
    std::lock_guard lock(m_mutex);
    m_task = nullptr;
}

void BackgroundTask::cancel()
{
    ++m_generation;
    m_worker.cancel();
}

void BackgroundTask::stop(std::chrono::milliseconds wait)
{
    ++m_generation;
    m_worker.stop(wait);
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
