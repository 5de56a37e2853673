#include "engine/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace karovi {
namespace {

constexpr std::array<double, 23> kPowersOfTen{
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

constexpr double kPlainLimit = 1e13;      // the plain form ends below 10^13 ...
constexpr double kSmallestPlain = 1e-4;   // ... and starts at 10^-4
constexpr std::uint64_t kThirteenDigits = 1000000000000ULL;  // 10^12, the smallest 13-digit number

bool isDigit(char c) { return static_cast<unsigned char>(c - '0') <= 9; }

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

// The rounding with one multiplication, for a magnitude in the plain range: the product lies
// within 0.002 of the exact scaled value, so only a value close to a tie needs the rule itself
// (where the 17-digit rounding can decide, a little below the half). False: use the rule.
bool roundInPlainRange(double magnitude, ThirteenDigits& rounded)
{
    static constexpr double kPowers[] = {1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1,  1e2,  1e3,  1e4,
                                         1e5,  1e6,  1e7,  1e8,  1e9, 1e10, 1e11, 1e12, 1e13};
    if (!(magnitude >= kSmallestPlain && magnitude < kPlainLimit))
        return false;
    // 10^exponent <= magnitude < 10^(exponent+1): floor(binary exponent * log10(2)) is the
    // exponent or one less.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int binaryExponent = static_cast<int>((bits >> 52) & 0x7ff) - 1023;  // a normal value
    int exponent = std::max((binaryExponent * 78913) >> 18, -4);
    if (exponent < 12 && magnitude >= kPowers[exponent + 5])
        ++exponent;
    const double product = magnitude * kPowersOfTen[12 - exponent];
    if (product >= kPlainLimit)
        return false;
    auto digits = static_cast<std::uint64_t>(static_cast<std::int64_t>(product));
    const double fraction = product - static_cast<double>(digits);
    if (fraction > 0.49 && fraction < 0.51)
        return false;
    if (fraction >= 0.5)
        ++digits;
    if (digits == 10 * kThirteenDigits) {
        digits = kThirteenDigits;
        ++exponent;
    }
    if (digits < kThirteenDigits)
        return false;
    rounded = {digits, exponent};
    return true;
}

}  // namespace

ThirteenDigits RoundToThirteenDigits(double magnitude)
{
    ThirteenDigits rounded;
    if (roundInPlainRange(magnitude, rounded))
        return rounded;
    // The rule itself: 17 correctly rounded digits ("d.dddddddddddddddde+XX"), then the 14th
    // digit decides.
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
    char digits[13];
    std::to_chars(digits, digits + sizeof digits, rounded.digits);  // exactly 13 digits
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
            at = std::copy(digits + 1, digits + count, at);
        }
        *at++ = 'e';
        *at++ = exponent < 0 ? '-' : '+';
        const int size = std::abs(exponent);
        *at++ = static_cast<char>('0' + size / 100);
        *at++ = static_cast<char>('0' + size / 10 % 10);
        *at++ = static_cast<char>('0' + size % 10);
    } else if (exponent >= 0) {
        at = std::copy(digits, digits + exponent + 1, at);  // zeros past the last kept digit
        if (count > exponent + 1) {
            *at++ = '.';
            at = std::copy(digits + exponent + 1, digits + count, at);
        }
    } else {
        *at++ = '0';
        *at++ = '.';
        at = std::fill_n(at, -exponent - 1, '0');
        at = std::copy(digits, digits + count, at);
    }
    return at;
}

bool IsPlainWhole(double magnitude)
{
    return magnitude < kPlainLimit && static_cast<double>(static_cast<std::int64_t>(magnitude)) == magnitude;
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
        at = std::to_chars(at, out + kNumberTextRoom, static_cast<std::uint64_t>(magnitude)).ptr;
        return static_cast<std::size_t>(at - out);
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
    bool point = false;
    for (; at < end; ++at) {
        if (isDigit(*at))
            ++digits;
        else if (*at == '.' && !point)
            point = true;
        else
            break;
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

bool ReadBackPlain(double value, double& readBack, ThirteenDigits& rounded)
{
    const double magnitude = std::fabs(value);
    if (IsPlainWhole(magnitude)) {  // zero too
        readBack = value;
        rounded = {};
        return true;
    }
    if (!(magnitude >= kSmallestPlain && magnitude < kPlainLimit))
        return false;
    rounded = RoundToThirteenDigits(magnitude);
    if (rounded.exponent >= 13)
        return false;
    // Both exact, so one rounding: the value the digits read back as.
    const double back = static_cast<double>(rounded.digits) / kPowersOfTen[static_cast<std::size_t>(12 - rounded.exponent)];
    readBack = value < 0 ? -back : back;
    return true;
}

const char* ReadPlainNumber(const char* begin, const char* end, double& value)
{
    const char* at = begin;
    while (at < end && isDigit(*at))
        ++at;
    const auto wholeDigits = at - begin;
    if (wholeDigits == 0 || wholeDigits > 13 || (wholeDigits > 1 && *begin == '0'))
        return nullptr;
    std::uint64_t mantissa = 0;
    for (const char* digit = begin; digit < at; ++digit)
        mantissa = mantissa * 10 + static_cast<unsigned>(*digit - '0');
    if (at == end || *at != '.') {
        value = static_cast<double>(mantissa);
        return at;
    }
    const char* const fractionBegin = ++at;
    while (at < end && isDigit(*at))
        ++at;
    const auto fractionDigits = at - fractionBegin;
    if (fractionDigits == 0 || at[-1] == '0' || (at < end && *at == '.'))
        return nullptr;
    auto significant = wholeDigits + fractionDigits;
    if (mantissa == 0) {  // "0.": the zeros after the point do not count, and at most three stand there
        const char* first = fractionBegin;
        while (*first == '0')
            ++first;
        if (first - fractionBegin > 3)
            return nullptr;
        significant = at - first;
    }
    if (significant > 13)
        return nullptr;
    for (const char* digit = fractionBegin; digit < at; ++digit)
        mantissa = mantissa * 10 + static_cast<unsigned>(*digit - '0');
    // Both exact, so one rounding: the value ParseNumber gives.
    value = static_cast<double>(mantissa) / kPowersOfTen[static_cast<std::size_t>(fractionDigits)];
    return at;
}

}  // namespace karovi
