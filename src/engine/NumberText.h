#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace karovi {

// The two conversions between numbers and text that every step of the evaluator uses. Both
// are independent of the process locale.

// The text form of every number the evaluator writes: the value written with 17 correctly
// rounded significant digits, then cut to 13 with a half (a 14th digit of 5 or more) rounded
// away from zero; plain for decimal exponents -4 to 12 ("0.3333333333333", "1000000000000"),
// else "d.ddde+XXX" with three exponent digits ("1e+013", "6.921373200442e-005"). Zero is
// "0", negative zero "-0", infinity "1.#INF", minus infinity "-1.#INF", not a number "-1.#IND".
std::string FormatNumber(double value);

// The value of the longest beginning of a text that reads as a decimal number, after blanks,
// tabs, carriage returns and line feeds: an optional sign, digits with at most one ".", then
// optionally an exponent marker (e E d D), an optional sign and digits. 0 when the text does
// not begin with a number. "1.#INF" reads as 1, "1.966270504756e" as 1.966270504756.
double ParseNumber(std::string_view text);

// Room that FormatNumberTo needs; the longest text it writes is 20 bytes.
inline constexpr std::size_t kNumberTextRoom = 32;

// Writes FormatNumber(value) to out (kNumberTextRoom bytes) and returns its length.
std::size_t FormatNumberTo(double value, char* out);

// A value rounded to 13 significant digits: digits * 10^(exponent - 12), with
// 10^12 <= digits < 10^13.
struct ThirteenDigits {
    std::uint64_t digits = 0;
    int exponent = 0;  // the decimal exponent of the first digit
};

// A finite magnitude above zero rounded as FormatNumber rounds it.
inline ThirteenDigits RoundToThirteenDigits(double magnitude);

// Writes the text of a rounded value ("-" in front when negative) in the plain or the exponent
// form as FormatNumber does; returns the end. out has room for kNumberTextRoom bytes.
char* WriteNumber(char* out, bool negative, const ThirteenDigits& rounded);

// The value that ParseNumber(FormatNumber(value)) gives, when that text has the plain form;
// false for the exponent form, infinity and not a number. rounded holds the digits of that
// text when value is no whole number, else its digits are 0.
inline bool ReadBackPlain(double value, double& readBack, ThirteenDigits& rounded);

// A whole number that FormatNumber writes as it is: zero or a magnitude below 10^13.
inline bool IsPlainWhole(double magnitude);

// Reads a number at begin whose text is its own plain form (FormatNumber of its value writes
// exactly those bytes), without a sign: "0", "12", "0.5", "0.0001", "14.28571428571". Returns
// the position after it, or nullptr when the bytes there are no such number (a leading zero,
// a trailing zero after the point, more than 13 significant digits, "5.", ".5", a number that
// runs on into another "." or digit).
inline const char* ReadPlainNumber(const char* begin, const char* end, double& value);

// ---- Definitions of the inline functions: the direct route calls them for every operand and
// every operation, so they are compiled into it.

namespace number_text {

inline constexpr std::array<double, 23> kPowersOfTen{
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

inline constexpr double kPlainLimit = 1e13;      // the plain form ends below 10^13 ...
inline constexpr double kSmallestPlain = 1e-4;   // ... and starts at 10^-4
inline constexpr std::uint64_t kThirteenDigits = 1000000000000ULL;  // 10^12, the smallest 13-digit number

inline bool isDigit(char c) { return static_cast<unsigned char>(c - '0') <= 9; }

// The rounding with one multiplication, for a magnitude in the plain range: the product lies
// within 0.002 of the exact scaled value, so only a value close to a tie needs the rule itself
// (where the 17-digit rounding can decide, a little below the half). False: use the rule.
inline bool roundInPlainRange(double magnitude, ThirteenDigits& rounded)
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
    int exponent = (binaryExponent * 78913) >> 18;
    if (exponent < -4)
        exponent = -4;
    if (exponent < 12 && magnitude >= kPowers[exponent + 5])
        ++exponent;
    const double product = magnitude * kPowersOfTen[static_cast<std::size_t>(12 - exponent)];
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

// The rule itself: 17 correctly rounded digits, then the 14th digit decides.
ThirteenDigits roundBySeventeenDigits(double magnitude);

}  // namespace number_text

inline ThirteenDigits RoundToThirteenDigits(double magnitude)
{
    ThirteenDigits rounded;
    if (number_text::roundInPlainRange(magnitude, rounded))
        return rounded;
    return number_text::roundBySeventeenDigits(magnitude);
}

inline bool IsPlainWhole(double magnitude)
{
    return magnitude < number_text::kPlainLimit
        && static_cast<double>(static_cast<std::int64_t>(magnitude)) == magnitude;
}

inline bool ReadBackPlain(double value, double& readBack, ThirteenDigits& rounded)
{
    using namespace number_text;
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

[[gnu::always_inline]] inline const char* ReadPlainNumber(const char* begin, const char* end, double& value)
{
    using namespace number_text;
    const char* at = begin;
    if (at == end || !isDigit(*at))
        return nullptr;
    std::uint64_t mantissa = static_cast<unsigned>(*at++ - '0');
    if (mantissa != 0) {
        while (at < end && isDigit(*at))  // wraps only past 19 digits, which are refused below
            mantissa = mantissa * 10 + static_cast<unsigned>(*at++ - '0');
    }
    const auto wholeDigits = at - begin;
    if (wholeDigits > 13 || (at < end && isDigit(*at)))  // too long, or a leading zero
        return nullptr;
    if (at == end || *at != '.') {
        value = static_cast<double>(static_cast<std::int64_t>(mantissa));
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
