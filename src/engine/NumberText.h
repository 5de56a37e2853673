#pragma once

#include <cstddef>
#include <cstdint>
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

// A finite value above zero rounded to 13 significant digits as FormatNumber rounds it:
// digits * 10^(exponent - 12), with 10^12 <= digits < 10^13.
struct ThirteenDigits {
    std::uint64_t digits = 0;
    int exponent = 0;  // the decimal exponent of the first digit
};

ThirteenDigits RoundToThirteenDigits(double magnitude);

// Writes the text of a rounded value ("-" in front when negative) in the plain or the exponent
// form as FormatNumber does; returns the end. out has room for kNumberTextRoom bytes.
char* WriteNumber(char* out, bool negative, const ThirteenDigits& rounded);

// The value that ParseNumber(FormatNumber(value)) gives, when that text has the plain form;
// false for the exponent form, infinity and not a number. rounded holds the digits of that
// text when value is no whole number, else its digits are 0.
bool ReadBackPlain(double value, double& readBack, ThirteenDigits& rounded);

// A whole number that FormatNumber writes as it is: zero or a magnitude below 10^13.
bool IsPlainWhole(double magnitude);

// Reads a number at begin whose text is its own plain form (FormatNumber of its value writes
// exactly those bytes), without a sign: "0", "12", "0.5", "0.0001", "14.28571428571". Returns
// the position after it, or nullptr when the bytes there are no such number (a leading zero,
// a trailing zero after the point, more than 13 significant digits, "5.", ".5", a number that
// runs on into another "." or digit).
const char* ReadPlainNumber(const char* begin, const char* end, double& value);

}  // namespace karovi
