#pragma once

#include <string>
#include <string_view>

namespace karovi {

// Draws come every ten minutes from 11:00 to 21:59 and every five minutes at other hours.
bool IsTenMinuteHour(int hour);

// Time left until the next draw minute at the given local time, as "MM:SS"; "00:00" in the last
// second of each cycle.
std::string CountdownTimeLeft(int hour, int minute, int second);

// The status-bar text naming the coming period: "第" + the period after newestPeriod + "期 剩余 ".
std::string CountdownPeriodLabel(std::string_view newestPeriod);

}  // namespace karovi
