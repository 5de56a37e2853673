#include "broadcast/DrawNoticeLine.h"

namespace karovi {

std::string DrawNoticeLine(std::string_view lottery, std::string_view period, std::string_view digits)
{
    std::string line = "\r\n";
    line += lottery;
    line += period;
    line += "期 开奖号码为：【";
    line += digits;
    line += "】";
    return line;
}

}  // namespace karovi
