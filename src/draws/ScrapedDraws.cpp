/*
 * Converts scraped draws to and from a plain text form, one "period digits" line per draw ended by
 * "\r\n"; fromText reads back what text writes.
 */
#include "draws/ScrapedDraws.h"

namespace karovi {

std::string ScrapedDraws::text() const
{
    std::string out;
    for (const ScrapedLine& line : lines)
        out.append(line.period).append(" ").append(line.digits).append("\r\n");
    return out;
}

ScrapedDraws ScrapedDraws::fromText(std::string_view text)
{
    ScrapedDraws draws;
    while (!text.empty()) {
        const std::size_t end = text.find("\r\n");
        std::string_view line = text.substr(0, end);
        // When no "\r\n" remains, the rest is the last line and the loop ends, so "a b\r\n" gives
        // one line and no trailing empty one.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 2);

        ScrapedLine parsed;
        const std::size_t blank = line.find(' ');
        parsed.period = std::string(line.substr(0, blank));
        // A line without a blank keeps its whole text as the period and leaves the digits empty.
        if (blank != std::string_view::npos) {
            std::string_view rest = line.substr(blank + 1);
            parsed.digits = std::string(rest.substr(0, rest.find(' ')));
        }
        draws.lines.push_back(std::move(parsed));
    }
    return draws;
}

}  // namespace karovi
