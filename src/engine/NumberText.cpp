#include "engine/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace karovi {
namespace {

using number_text::isDigit;
using number_text::kThirteenDigits;

bool isExponentMarker(char c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; }

// The value of a number beyond the range of a double ([begin, mantissaEnd) digits and a point,
// then an exponent up to end): infinity when it is large, 0 when it is small.
double beyondRange(const char* begin, const char* mantissaEnd, const char* end)
{
    long long wholeDigits = 0;     // digits before the point
    long long firstNonZero = -1;   // index of the first non-zero digit among all digits
    long long index = 0;
    bool point = false;
    for (const char* at = begin; at < mantissaEnd; ++at) {
        if (*at == '.') {
            point = true;
            continue;
        }
        if (!point)
            ++wholeDigits;
        if (firstNonZero < 0 && *at != '0')
            firstNonZero = index;
        ++index;
    }
    if (firstNonZero < 0)
        return 0.0;
    const char* at = mantissaEnd < end ? mantissaEnd + 1 : end;  // past the marker
    bool negative = false;
    if (at < end && (*at == '+' || *at == '-'))
        negative = *at++ == '-';
    long long exponent = 0;
    for (; at < end && exponent < 1000000; ++at)
        exponent = exponent * 10 + (*at - '0');
    const long long firstDigitExponent = wholeDigits - firstNonZero - 1 + (negative ? -exponent : exponent);
    return firstDigitExponent >= 0 ? HUGE_VAL : 0.0;
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the eight digits of n < 10^8, leading zeros too.
void writeEight(char* out, std::uint32_t n)
{
    for (int pair = 3; pair >= 0; --pair, n /= 100)
        std::memcpy(out + 2 * pair, kDigitPairs + 2 * (n % 100), 2);
}

// Writes the decimal digits of n < 10^8 and returns the end. out has room for 8 bytes, which
// are written with one fixed-size copy.
char* writeShort(char* out, std::uint32_t n)
{
    char digits[16];
    char* first = digits + 8;
    for (; n >= 100; n /= 100) {
        first -= 2;
        std::memcpy(first, kDigitPairs + 2 * (n % 100), 2);
    }
    if (n >= 10) {
        first -= 2;
        std::memcpy(first, kDigitPairs + 2 * n, 2);
    } else {
        *--first = static_cast<char>('0' + n);
    }
    std::memcpy(out, first, 8);
    return out + (digits + 8 - first);
}

// Writes the decimal digits of n < 10^13 (every whole number the program writes) and returns
// the end; out has room for 13 bytes.
char* writeDecimal(char* out, std::uint64_t n)
{
    if (n < 100000000)
        return writeShort(out, static_cast<std::uint32_t>(n));
    out = writeShort(out, static_cast<std::uint32_t>(n / 100000000));
    writeEight(out, static_cast<std::uint32_t>(n % 100000000));
    return out + 8;
}

// Writes the 13 digits of 10^12 <= n < 10^13.
void writeThirteen(char* out, std::uint64_t n)
{
    const auto high = static_cast<std::uint32_t>(n / 100000000);  // five digits
    out[0] = static_cast<char>('0' + high / 10000);
    std::memcpy(out + 1, kDigitPairs + 2 * (high % 10000 / 100), 2);
    std::memcpy(out + 3, kDigitPairs + 2 * (high % 100), 2);
    writeEight(out + 5, static_cast<std::uint32_t>(n % 100000000));
}

}  // namespace

ThirteenDigits number_text::roundBySeventeenDigits(double magnitude)
{
    // "d.dddddddddddddddde+XX"
    ThirteenDigits rounded;
    char text[40];
    const char* end = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 16).ptr;
    rounded.digits = static_cast<std::uint64_t>(text[0] - '0');
    for (int i = 2; i < 14; ++i)
        rounded.digits = rounded.digits * 10 + static_cast<std::uint64_t>(text[i] - '0');
    int exponent = 0;
    std::from_chars(text + 20, end, exponent);  // past "e" and its sign
    rounded.exponent = text[19] == '-' ? -exponent : exponent;
    if (text[14] >= '5' && ++rounded.digits == 10 * kThirteenDigits) {
        rounded.digits = kThirteenDigits;
        ++rounded.exponent;
    }
    return rounded;
}

char* WriteNumber(char* out, bool negative, const ThirteenDigits& rounded)
{
    // The digits, then zeros, so that every piece below is copied with one fixed size (out has
    // room for it) and the position moves on by the piece's own length.
    char digits[32];
    std::memset(digits + 13, '0', sizeof digits - 13);
    writeThirteen(digits, rounded.digits);
    int count = 13;  // without the trailing zeros
    while (count > 1 && digits[count - 1] == '0')
        --count;
    const int exponent = rounded.exponent;
    char* at = out;
    if (negative)
        *at++ = '-';
    if (exponent < -4 || exponent >= 13) {
        *at++ = digits[0];
        if (count > 1) {
            *at++ = '.';
            std::memcpy(at, digits + 1, 16);
            at += count - 1;
        }
        *at++ = 'e';
        *at++ = exponent < 0 ? '-' : '+';
        const int size = std::abs(exponent);
        *at++ = static_cast<char>('0' + size / 100);
        *at++ = static_cast<char>('0' + size / 10 % 10);
        *at++ = static_cast<char>('0' + size % 10);
    } else if (exponent >= 0) {
        std::memcpy(at, digits, 16);  // the whole part, with zeros past the last kept digit
        at += exponent + 1;
        if (count > exponent + 1) {
            *at++ = '.';
            std::memcpy(at, digits + exponent + 1, 16);
            at += count - exponent - 1;
        }
    } else {
        std::memcpy(at, "0.000000", 8);  // "0." and -exponent - 1 zeros
        at += 1 - exponent;
        std::memcpy(at, digits, 16);
        at += count;
    }
    return at;
}

std::size_t FormatNumberTo(double value, char* out)
{
    auto put = [out](std::string_view text) {
        std::memcpy(out, text.data(), text.size());
        return text.size();
    };
    if (std::isnan(value))
        return put("-1.#IND");
    if (std::isinf(value))
        return put(value > 0 ? "1.#INF" : "-1.#INF");
    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    if (IsPlainWhole(magnitude)) {  // zero too
        char* at = out;
        if (negative)
            *at++ = '-';
        return static_cast<std::size_t>(writeDecimal(at, static_cast<std::uint64_t>(magnitude)) - out);
    }
    return static_cast<std::size_t>(WriteNumber(out, negative, RoundToThirteenDigits(magnitude)) - out);
}

std::string FormatNumber(double value)
{
    char text[kNumberTextRoom];
    return std::string(text, FormatNumberTo(value, text));
}

double ParseNumber(std::string_view text)
{
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at < end && (*at == ' ' || *at == '\t' || *at == '\r' || *at == '\n'))
        ++at;
    bool negative = false;
    if (at < end && (*at == '+' || *at == '-'))
        negative = *at++ == '-';
    const char* const numberBegin = at;
    int digits = 0;
    int fractionDigits = 0;
    bool point = false;
    std::uint64_t mantissa = 0;  // the digits, while there are at most 15
    for (; at < end; ++at) {
        if (isDigit(*at)) {
            if (++digits <= 15)
                mantissa = mantissa * 10 + static_cast<unsigned>(*at - '0');
            fractionDigits += point ? 1 : 0;
        } else if (*at == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0)
        return 0.0;
    const char* const mantissaEnd = at;
    const char* numberEnd = mantissaEnd;
    if (at < end && isExponentMarker(*at)) {
        const char* exponent = at + 1;
        if (exponent < end && (*exponent == '+' || *exponent == '-'))
            ++exponent;
        if (exponent < end && isDigit(*exponent)) {
            while (exponent < end && isDigit(*exponent))
                ++exponent;
            numberEnd = exponent;
        }
    }
    if (numberEnd == mantissaEnd && digits <= 15) {
        // Most numbers are short: both values exact, so one rounding gives the nearest double.
        const double value = static_cast<double>(mantissa) / number_text::kPowersOfTen[static_cast<std::size_t>(fractionDigits)];
        return negative ? -value : value;
    }

    // from_chars reads "e" exponents only: a "d" or "D" is read from a copy.
    std::string copy;
    const char* begin = numberBegin;
    const char* last = numberEnd;
    if (numberEnd != mantissaEnd && (*mantissaEnd == 'd' || *mantissaEnd == 'D')) {
        copy.assign(numberBegin, numberEnd);
        copy[static_cast<std::size_t>(mantissaEnd - numberBegin)] = 'e';
        begin = copy.data();
        last = copy.data() + copy.size();
    }
    double value = 0.0;
    if (std::from_chars(begin, last, value, std::chars_format::general).ec == std::errc::result_out_of_range)
        value = beyondRange(begin, begin + (mantissaEnd - numberBegin), last);
    return negative ? -value : value;
}

}  // namespace karovi
