#include "tools3/ui/FilterRunner.h"

#include <QMetaObject>

namespace karovi {

FilterRunner::~FilterRunner()
{
    // Posted reports of a stopped run are dropped with this object.
    m_thread.request_stop();
    if (m_thread.joinable())
        m_thread.join();
}

bool FilterRunner::start(ThreeStarSettings settings)
{
    if (m_running)
        return false;
    m_running = true;
    // The previous run posted its result as its last act, so this join returns at once.
    m_thread = std::jthread([this, settings = std::move(settings)](std::stop_token stop) {
        const auto progress = [this](int position) {
            QMetaObject::invokeMethod(this, [this, position] { emit progressed(position); }, Qt::QueuedConnection);
        };
        std::optional<ThreeStarResult> result = RunThreeStarFilter(settings, progress, stop);
        if (!result)
            return;
        QMetaObject::invokeMethod(
            this,
            [this, result = std::move(*result)] {
                m_running = false;
                emit finished(result);
            },
            Qt::QueuedConnection);
    });
    return true;
}

}  // namespace karovi
