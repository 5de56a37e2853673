#pragma once

#include <string>
#include <string_view>

namespace karovi {

// The line that announces the newest draw in the chat windows: CR LF, the lottery's name as
// the lottery combo shows it, the period, "期 开奖号码为：【", the digits and "】". With an
// empty draw list the period and digits are empty and the line is still made.
std::string DrawNoticeLine(std::string_view lottery, std::string_view period, std::string_view digits);

}  // namespace karovi
