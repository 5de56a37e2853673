/*
 * Computes the status-bar countdown to the next draw from the local time, and the label naming the
 * period that draw belongs to.
 */
#include "shell/Countdown.h"

#include "common/PeriodText.h"

namespace karovi {

bool IsTenMinuteHour(int hour) { return hour > 10 && hour < 22; }

std::string CountdownTimeLeft(int hour, int minute, int second)
{
    int cycle = IsTenMinuteHour(hour) ? 10 : 5;
    // At 14:37:20 the cycle is 10, so minutes = 9 - 7 = 2 and seconds = 39, giving "02:39".
    int minutes = cycle - 1 - minute % cycle;
    int seconds = 59 - second;
    std::string text = "00:00";
    text[0] = static_cast<char>('0' + minutes / 10);
    text[1] = static_cast<char>('0' + minutes % 10);
    text[3] = static_cast<char>('0' + seconds / 10);
    text[4] = static_cast<char>('0' + seconds % 10);
    return text;
}

std::string CountdownPeriodLabel(std::string_view newestPeriod)
{
    return "第" + NextPeriod(newestPeriod) + "期 剩余 ";
}

}  // namespace karovi
