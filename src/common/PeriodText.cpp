/*
 * Turns a draw period text into a 64-bit number and builds the next period's text from that
 * number. Full-width characters are folded to ASCII one UTF-8 character at a time.
 */
#include "common/PeriodText.h"

#include <limits>

namespace karovi {
namespace {

// The character at pos read as ASCII, with the ideographic space and the full-width forms
// U+FF01..U+FF5E mapped to their ASCII counterparts; 0 for any other non-ASCII character.
// len receives the number of bytes read.
char AsciiAt(std::string_view text, std::size_t pos, std::size_t& len)
{
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char b0 = byte(pos);
    len = 1;
    if (b0 < 0x80)
        return static_cast<char>(b0);
    // Needs three bytes from pos; a shorter tail falls through to 0. U+3000 is E3 80 80, and
    // U+FF01..U+FF5E span EF BC 81..EF BD 9E. For example, full-width '５' (EF BC 95) gives 0x21 +
    // 0x14 = '5'.
    if (pos + 2 < text.size()) {
        unsigned char b1 = byte(pos + 1), b2 = byte(pos + 2);
        if (b0 == 0xE3 && b1 == 0x80 && b2 == 0x80) {
            len = 3;
            return ' ';
        }
        if (b0 == 0xEF && b1 == 0xBC && b2 >= 0x81 && b2 <= 0xBF) {
            len = 3;
            return static_cast<char>(0x21 + (b2 - 0x81));
        }
        if (b0 == 0xEF && b1 == 0xBD && b2 >= 0x80 && b2 <= 0x9E) {
            len = 3;
            return static_cast<char>(0x60 + (b2 - 0x80));
        }
    }
    return 0;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

std::int64_t PeriodValue(std::string_view period)
{
    std::size_t pos = 0, len = 0;
    char c = 0;
    while (pos < period.size() && IsSpace(c = AsciiAt(period, pos, len)))
        pos += len;
    bool negative = false;
    // c and len still describe the character that stopped the blank loop.
    if (pos < period.size() && (c == '+' || c == '-')) {
        negative = c == '-';
        pos += len;
    }
    constexpr std::uint64_t limit = std::numeric_limits<std::int64_t>::max();
    std::uint64_t magnitude = 0;
    while (pos < period.size()) {
        c = AsciiAt(period, pos, len);
        if (c < '0' || c > '9')
            break;
        auto digit = static_cast<std::uint64_t>(c - '0');
        // Multiplies only when the result cannot pass the int64 maximum; otherwise the value pins
        // there. Later digits keep it pinned, and a minus sign gives the negated maximum.
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
        pos += len;
    }
    auto value = static_cast<std::int64_t>(magnitude);
    return negative ? -value : value;
}

std::string NextPeriod(std::string_view period)
{
    std::int64_t value = PeriodValue(period);
    // At the maximum the value repeats instead of overflowing.
    if (value < std::numeric_limits<std::int64_t>::max())
        ++value;
    return std::to_string(value);
}

}  // namespace karovi
