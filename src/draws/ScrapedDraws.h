#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace karovi {

// One draw as a result page lists it: the period and the digits, both taken as the page
// holds them (the digits may be empty or not five digits; the merge decides).
struct ScrapedLine {
    std::string period;
    std::string digits;

    bool operator==(const ScrapedLine&) const = default;
};

// What one scraper read from one page: its draws in the order the page lists them, each
// distinct line once (the 云南 page keeps a line its page lists twice).
struct ScrapedDraws {
    std::vector<ScrapedLine> lines;
    // "" when the page was read whole; else why its cut stopped early ("715 解析页面超时!"),
    // the lines read before kept.
    std::string status{};

    bool empty() const { return lines.empty(); }

    // The text form: "period digits\r\n" per line.
    std::string text() const;
    // Reads the text form: lines split at "\r\n" (a final "\r\n" gives no empty line), fields
    // at " "; field 1 is the period, field 2 the digits, further fields are ignored.
    static ScrapedDraws fromText(std::string_view text);

    bool operator==(const ScrapedDraws&) const = default;
};

}  // namespace karovi
