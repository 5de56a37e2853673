/*
 * Once start() runs, a one-second QTimer calls tick. Each tick reads the injectable clock and
 * emits the label of row 0's period and the time left. With an empty list, period(0) gives an
 * empty string.
 */
#include "shell/ui/CountdownTimer.h"

#include "shell/Countdown.h"
#include "shell/ui/DrawListModel.h"

namespace karovi {

CountdownTimer::CountdownTimer(const DrawListModel& draws, QObject* parent)
    : QObject(parent), m_draws(draws), m_clock([] { return QTime::currentTime(); })
{
    setObjectName(QStringLiteral("时钟1"));
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &CountdownTimer::tick);
}

void CountdownTimer::tick()
{
    QTime now = m_clock();
    emit ticked(QString::fromStdString(CountdownPeriodLabel(m_draws.period(0))),
                QString::fromStdString(CountdownTimeLeft(now.hour(), now.minute(), now.second())));
}

}  // namespace karovi
