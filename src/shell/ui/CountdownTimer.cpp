#include "shell/ui/CountdownTimer.h"

#include "shell/Countdown.h"
#include "shell/ui/DrawListModel.h"

namespace karovi {

CountdownTimer::CountdownTimer(const DrawListModel& draws, QObject* parent)
    : QObject(parent), draws_(draws), clock_([] { return QTime::currentTime(); })
{
    setObjectName(QStringLiteral("时钟1"));
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &CountdownTimer::tick);
}

void CountdownTimer::tick()
{
    QTime now = clock_();
    periodText_ = QString::fromStdString(CountdownPeriodLabel(draws_.period(0)));
    timeLeft_ = QString::fromStdString(CountdownTimeLeft(now.hour(), now.minute(), now.second()));
    emit ticked(periodText_, timeLeft_);
}

}  // namespace karovi
