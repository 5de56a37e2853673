#include "engine/Evaluator.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>

// Plans and searches evaluate millions of short formulas, so the primitives below avoid the
// general routines where a cheaper exact route exists: short decimal numbers are read with
// one division, plain-range values are written from one scaled multiplication, and texts are
// rewritten in buffers that keep their capacity.

namespace karovi {
namespace {

constexpr std::array<double, 23> kPowersOfTen{
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

constexpr double kSmallestDivisor = 1e-7;       // divisors of this magnitude or less fail
constexpr double kPlainLimit = 1e13;            // values below it with exponent >= -4 print plain
constexpr std::uint64_t kThirteenDigits = 1000000000000ULL;  // 10^12, the smallest 13-digit number

bool isDigit(char c) { return static_cast<unsigned char>(c - '0') <= 9; }

bool isExponentMarker(char c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; }

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the decimal digits of n and returns the new end.
char* writeInteger(char* out, std::uint64_t n)
{
    if (n < 10) {
        *out = static_cast<char>('0' + n);
        return out + 1;
    }
    char digits[20];
    char* d = digits + sizeof digits;
    while (n >= 100) {
        const auto pair = static_cast<unsigned>(n % 100) * 2;
        n /= 100;
        *--d = kDigitPairs[pair + 1];
        *--d = kDigitPairs[pair];
    }
    if (n >= 10) {
        const auto pair = static_cast<unsigned>(n) * 2;
        *--d = kDigitPairs[pair + 1];
        *--d = kDigitPairs[pair];
    } else {
        *--d = static_cast<char>('0' + n);
    }
    const std::size_t count = static_cast<std::size_t>(digits + sizeof digits - d);
    std::memcpy(out, d, count);
    return out + count;
}

// ---- ParseNumber ----

// The leading number of a text read the quick way: an optional "-", then at most 15 digits
// with at most one ".". canonical: FormatNumber of the value writes exactly these bytes.
struct QuickNumber {
    double value;
    std::size_t size;  // bytes read
    bool canonical;
};

// False when the text needs the full reading (blanks, "+", exponents, long digit runs).
bool readQuick(const char* begin, const char* end, QuickNumber& number)
{
    const char* c = begin;
    const bool negative = c < end && *c == '-';
    if (negative)
        ++c;
    const char* integerBegin = c;
    std::uint64_t mantissa = 0;
    while (c < end && isDigit(*c))
        mantissa = mantissa * 10 + static_cast<unsigned>(*c++ - '0');
    const auto integerDigits = static_cast<int>(c - integerBegin);
    if (integerDigits > 0 && integerDigits <= 13 && (c == end || (*c != '.' && !isExponentMarker(*c)))) {
        // a whole number: canonical unless it has a leading zero
        const auto magnitude = static_cast<double>(mantissa);
        number.value = negative ? -magnitude : magnitude;
        number.size = static_cast<std::size_t>(c - begin);
        number.canonical = integerBegin[0] != '0' || integerDigits == 1;
        return true;
    }
    int fractionDigits = 0;
    int leadingFractionZeros = 0;
    bool point = false;
    if (c < end && *c == '.') {
        point = true;
        ++c;
        const char* fractionBegin = c;
        while (c < end && isDigit(*c))
            mantissa = mantissa * 10 + static_cast<unsigned>(*c++ - '0');
        fractionDigits = static_cast<int>(c - fractionBegin);
        while (leadingFractionZeros < fractionDigits && fractionBegin[leadingFractionZeros] == '0')
            ++leadingFractionZeros;
    }
    const int digits = integerDigits + fractionDigits;
    if (digits == 0 || digits > 15)
        return false;
    if (c < end && isExponentMarker(*c))
        return false;  // may be an exponent: the full reading decides
    const double magnitude = fractionDigits == 0
        ? static_cast<double>(mantissa)
        : static_cast<double>(mantissa) / kPowersOfTen[fractionDigits];  // both exact: one rounding
    number.value = negative ? -magnitude : magnitude;
    number.size = static_cast<std::size_t>(c - begin);

    // The plain form: no leading zero before the point (but a lone "0"), no trailing zero after
    // it, at most 13 significant digits, and a first digit at 10^-4 or above.
    bool canonical = integerDigits > 0;
    if (canonical && integerBegin[0] == '0') {
        canonical = integerDigits == 1 && (!point || leadingFractionZeros <= 3);
        if (point)
            canonical = canonical && fractionDigits - leadingFractionZeros <= 13;
    } else if (canonical) {
        canonical = digits <= 13;
    }
    if (point)
        canonical = canonical && fractionDigits > 0 && c[-1] != '0';
    number.canonical = canonical;
    return true;
}

// The value of a number too large or too small for a double: infinity or zero, as the C
// library gives. [begin, mantissaEnd) holds digits and a point, then an exponent up to end.
double outOfRangeValue(const char* begin, const char* mantissaEnd, const char* end)
{
    long long integerDigits = 0;  // digits before the point
    long long firstNonZero = -1;  // index of the first non-zero digit among all digits
    long long index = 0;
    bool point = false;
    for (const char* c = begin; c < mantissaEnd; ++c) {
        if (*c == '.') {
            point = true;
            continue;
        }
        if (!point)
            ++integerDigits;
        if (firstNonZero < 0 && *c != '0')
            firstNonZero = index;
        ++index;
    }
    if (firstNonZero < 0)
        return 0.0;
    long long exponent = 0;
    const char* c = mantissaEnd < end ? mantissaEnd + 1 : end;
    bool negative = false;
    if (c < end && (*c == '+' || *c == '-'))
        negative = *c++ == '-';
    for (; c < end && exponent < 1000000; ++c)
        exponent = exponent * 10 + (*c - '0');
    // decimal exponent of the first non-zero digit
    const long long magnitude = integerDigits - firstNonZero - 1 + (negative ? -exponent : exponent);
    return magnitude >= 0 ? HUGE_VAL : 0.0;
}

double parseFull(std::string_view text)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::size_t first = i;
    int digits = 0;
    bool point = false;
    for (; i < n; ++i) {
        if (isDigit(text[i]))
            ++digits;
        else if (text[i] == '.' && !point)
            point = true;
        else
            break;
    }
    if (digits == 0)
        return 0.0;
    const std::size_t mantissaEnd = i;
    std::size_t end = i;
    bool exponent = false;
    if (i < n && isExponentMarker(text[i])) {
        std::size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < n && isDigit(text[j])) {
            while (j < n && isDigit(text[j]))
                ++j;
            exponent = true;
            end = j;
        }
    }

    // from_chars reads "e" exponents only; copy when the marker is "d" or "D".
    const char* begin = text.data() + first;
    const char* last = text.data() + end;
    std::string copy;
    if (exponent && (text[mantissaEnd] == 'd' || text[mantissaEnd] == 'D')) {
        copy.assign(begin, last);
        copy[mantissaEnd - first] = 'e';
        begin = copy.data();
        last = copy.data() + copy.size();
    }
    double value = 0.0;
    if (std::from_chars(begin, last, value, std::chars_format::general).ec == std::errc::result_out_of_range)
        value = outOfRangeValue(begin, begin + (mantissaEnd - first), last);
    return negative ? -value : value;
}

// ---- FormatNumber ----

// A value rounded to 13 significant digits: n * 10^(x - 12), 10^12 <= n < 10^13.
struct Scaled {
    std::uint64_t n = 0;
    int x = 0;
};

// The rounding with one multiplication, for values of the plain range: the product is within
// 0.002 of the exact scaled value, so only values close to a tie of the 13-digit rounding need
// the exact route. False: take the exact route.
bool scalePlainRange(double value, Scaled& scaled)
{
    // 10^x <= value < 10^(x+1): estimate x from the binary exponent, then correct it.
    static constexpr double kPowers[] = {1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1,  1e2,  1e3,  1e4,
                                         1e5,  1e6,  1e7,  1e8,  1e9, 1e10, 1e11, 1e12, 1e13};
    if (!(value >= 1e-4 && value < kPlainLimit))
        return false;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const int binaryExponent = static_cast<int>((bits >> 52) & 0x7ff) - 1023;  // value is normal
    // floor(e * log10(2)) is x or x - 1
    int x = std::max((binaryExponent * 78913) >> 18, -4);
    if (x < 12 && value >= kPowers[x + 5])
        ++x;
    const double product = value * kPowersOfTen[12 - x];
    if (product >= kPlainLimit)
        return false;
    auto n = static_cast<std::uint64_t>(static_cast<std::int64_t>(product));  // product < 10^13
    const double fraction = product - static_cast<double>(n);
    if (fraction > 0.49 && fraction < 0.51)
        return false;
    if (fraction >= 0.5)
        ++n;
    if (n == 10 * kThirteenDigits) {
        n = kThirteenDigits;
        ++x;
    }
    if (n < kThirteenDigits)
        return false;
    scaled = {n, x};
    return true;
}

// The rule itself: 17 correctly rounded digits, then round half up at the 14th. The shortest
// round-trip digits give the same 13 digits unless they are exactly 14 digits ending in 5
// (a tie of the second rounding) or the value is subnormal (wide rounding interval).
Scaled scaleExactly(double value)
{
    char buffer[40];
    auto collect = [&](char* last, int& count) {
        Scaled scaled;
        const char* c = buffer;
        count = 0;
        bool roundUp = false;
        for (; c < last && *c != 'e'; ++c) {
            if (*c == '.')
                continue;
            if (count < 13)
                scaled.n = scaled.n * 10 + static_cast<unsigned>(*c - '0');
            else if (count == 13)
                roundUp = *c >= '5';
            ++count;
        }
        for (int i = count; i < 13; ++i)
            scaled.n *= 10;
        int exponent = 0;
        bool negative = false;
        ++c;  // 'e'
        if (*c == '+' || *c == '-')
            negative = *c++ == '-';
        for (; c < last; ++c)
            exponent = exponent * 10 + (*c - '0');
        scaled.x = negative ? -exponent : exponent;
        if (roundUp && ++scaled.n == 10 * kThirteenDigits) {
            scaled.n = kThirteenDigits;
            ++scaled.x;
        }
        return scaled;
    };
    int count = 0;
    char* last = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    const bool tie = last - buffer > 15 && buffer[14] == '5' && buffer[15] == 'e';  // "d.dddddddddddd5e": 14 digits
    if (tie || value < DBL_MIN)
        last = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 16).ptr;
    return collect(last, count);
}

Scaled scale(double value)
{
    Scaled scaled;
    if (!scalePlainRange(value, scaled))
        scaled = scaleExactly(value);
    return scaled;
}

// Up to 13 significant digits (no trailing zeros) and the decimal exponent of the first.
struct Digits {
    char digits[24];
    int count = 0;
    int exponent = 0;
};

// Writes the four digits of n < 10^4.
void writeFourDigits(char* out, unsigned n)
{
    std::memcpy(out, kDigitPairs + 2 * (n / 100), 2);
    std::memcpy(out + 2, kDigitPairs + 2 * (n % 100), 2);
}

Digits digitsOf(const Scaled& scaled)
{
    Digits d;
    // 10^12 <= n < 10^13: a digit and three groups of four
    const auto high = static_cast<unsigned>(scaled.n / 100000000);  // five digits
    const auto low = static_cast<unsigned>(scaled.n % 100000000);
    d.digits[0] = static_cast<char>('0' + high / 10000);
    writeFourDigits(d.digits + 1, high % 10000);
    writeFourDigits(d.digits + 5, low / 10000);
    writeFourDigits(d.digits + 9, low % 10000);
    d.count = 13;
    d.exponent = scaled.x;
    while (d.count > 1 && d.digits[d.count - 1] == '0')
        --d.count;
    return d;
}

char* writeDigits(char* o, const Digits& d)
{
    const int x = d.exponent;
    if (x < -4 || x >= 13) {
        *o++ = d.digits[0];
        if (d.count > 1) {
            *o++ = '.';
            std::memcpy(o, d.digits + 1, d.count - 1);
            o += d.count - 1;
        }
        *o++ = 'e';
        *o++ = x < 0 ? '-' : '+';
        const int magnitude = x < 0 ? -x : x;
        *o++ = static_cast<char>('0' + magnitude / 100);
        *o++ = static_cast<char>('0' + magnitude / 10 % 10);
        *o++ = static_cast<char>('0' + magnitude % 10);
    } else if (x >= 0) {
        for (int i = 0; i <= x; ++i)
            *o++ = i < d.count ? d.digits[i] : '0';
        if (d.count > x + 1) {
            *o++ = '.';
            std::memcpy(o, d.digits + x + 1, d.count - x - 1);
            o += d.count - x - 1;
        }
    } else {
        *o++ = '0';
        *o++ = '.';
        for (int i = 0; i < -x - 1; ++i)
            *o++ = '0';
        std::memcpy(o, d.digits, d.count);
        o += d.count;
    }
    return o;
}

std::size_t formatNumber(double value, char* out)
{
    char* o = out;
    auto put = [&](std::string_view text) {
        std::memcpy(o, text.data(), text.size());
        return text.size();
    };
    if (std::isnan(value))
        return put("-1.#IND");
    if (std::isinf(value))
        return put(value > 0 ? "1.#INF" : "-1.#INF");
    if (std::signbit(value)) {
        *o++ = '-';
        value = -value;
    }
    if (value < kPlainLimit) {
        const auto whole = static_cast<std::int64_t>(value);  // one instruction, unlike uint64_t
        if (static_cast<double>(whole) == value)  // zero too
            return static_cast<std::size_t>(writeInteger(o, static_cast<std::uint64_t>(whole)) - out);
    }
    return static_cast<std::size_t>(writeDigits(o, digitsOf(scale(value))) - out);
}

// Sets text to value without giving up the capacity text has.
void setText(std::string& text, std::string_view value)
{
    text.resize(value.size());
    std::memcpy(text.data(), value.data(), value.size());
}

// ---- EvaluateFlat ----

// The value of the number at the start of the rest of a text and the length of its canonical
// form, which is how many bytes of the rest an operation replaces.
struct Operand {
    double value;
    std::size_t canonicalSize;
};

Operand readOperand(const char* begin, const char* end)
{
    QuickNumber quick;
    const bool isQuick = readQuick(begin, end, quick);
    if (isQuick && quick.canonical)
        return {quick.value, quick.size};
    const double value = isQuick ? quick.value : parseFull(std::string_view(begin, static_cast<std::size_t>(end - begin)));
    char canonical[kMaxNumberText];
    return {value, formatNumber(value, canonical)};
}

double readLeft(const char* begin, const char* end)
{
    QuickNumber quick;
    if (readQuick(begin, end, quick))
        return quick.value;
    return parseFull(std::string_view(begin, static_cast<std::size_t>(end - begin)));
}

// Replaces size bytes at at by the text [with, with + length), keeping the buffer's capacity.
void replaceBytes(std::string& text, std::size_t at, std::size_t size, const char* with, std::size_t length)
{
    const std::size_t tail = text.size() - at - size;
    if (length <= size) {
        char* data = text.data();
        std::memcpy(data + at, with, length);
        std::memmove(data + at + length, data + at + size, tail);
        text.resize(text.size() - (size - length));
    } else {
        text.resize(text.size() + (length - size));
        char* data = text.data();
        std::memmove(data + at + length, data + at + size, tail);
        std::memcpy(data + at, with, length);
    }
}

enum class Operation { Power, Product, Quotient, Sum, Difference };

// One operation: the operator at p, the left operand from s. Replaces as many bytes from s as
// the left operand, the operator and the canonical right operand have, cut at the end.
// False: a divisor of magnitude at most 1e-7.
bool applyOperation(std::string& text, std::size_t s, std::size_t p, Operation operation)
{
    const char* data = text.data();
    const double a = readLeft(data + s, data + p);
    const Operand b = readOperand(data + p + 1, data + text.size());
    double result = 0.0;
    switch (operation) {
    case Operation::Power: result = std::pow(a, b.value); break;
    case Operation::Product: result = a * b.value; break;
    case Operation::Quotient:
        if (std::fabs(b.value) <= kSmallestDivisor)
            return false;
        result = std::fabs(a) <= kSmallestDivisor ? 0.0 : a / b.value;
        break;
    case Operation::Sum: result = a + b.value; break;
    case Operation::Difference: result = a - b.value; break;
    }
    char buffer[kMaxNumberText];
    const std::size_t size = formatNumber(result, buffer);
    const std::size_t span = std::min((p - s) + 1 + b.canonicalSize, text.size() - s);
    replaceBytes(text, s, span, buffer, size);
    return true;
}

bool flatInPlace(std::string& text)
{
    if (text.empty())
        return false;
    bool powers = false, products = false;
    for (const char c : text) {
        powers |= c == '^';
        products |= c == '*' || c == '/';
    }

    // Powers, left to right; the left operand starts after the last other operator.
    if (powers) {
        std::size_t start = 0;
        for (std::size_t p = 0; p < text.size();) {
            const char c = text[p];
            if (c == '+' || c == '*' || c == '/' || (c == '-' && p >= 1)) {
                start = ++p;
            } else if (c == '^') {
                applyOperation(text, start, p, Operation::Power);
                p = start;
            } else {
                ++p;
            }
        }
    }

    // Products and quotients.
    if (products) {
        std::size_t start = 0;
        for (std::size_t p = 0; p < text.size();) {
            const char c = text[p];
            if (c == '+' || (c == '-' && p >= 1)) {
                start = ++p;
            } else if (c == '*' || c == '/') {
                if (!applyOperation(text, start, p, c == '*' ? Operation::Product : Operation::Quotient))
                    return false;
                p = start;
            } else {
                ++p;
            }
        }
    }

    // Sums and differences: the left operand is everything before the operator. A plain
    // result holds no operator and an exponent form is taken apart by the next operation, which
    // uses up bytes that follow it, so the pass ends; the count only makes that a certainty.
    std::size_t operationsLeft = 64 + 8 * text.size();
    for (std::size_t p = 0; p < text.size();) {
        const char c = text[p];
        if (c == '+' || (c == '-' && p >= 1)) {
            if (operationsLeft-- == 0)
                return false;
            applyOperation(text, 0, p, c == '+' ? Operation::Sum : Operation::Difference);
            p = 0;
        } else {
            ++p;
        }
    }
    return true;
}

// ---- EvaluateParentheses ----

constexpr std::array<bool, 256> kGrammarBytes = [] {
    std::array<bool, 256> table{};
    for (const char c : std::string_view("0123456789./*+-\\^"))
        table[static_cast<unsigned char>(c)] = true;
    return table;
}();

bool isGrammarByte(char c) { return kGrammarBytes[static_cast<unsigned char>(c)]; }

// Reads `in`, writes the evaluated text to `out`. Returns false for the empty result.
bool parenthesesPass(std::string_view in, std::string& out, std::string& group,
                     std::vector<std::size_t>& opens)
{
    // out is written through a pointer into a buffer sized for the input; a group's value can
    // be longer than the group, so room is made before it is written.
    out.resize(in.size());
    char* data = out.data();
    std::size_t w = 0;
    opens.clear();
    bool backslash = false;  // from the first "\" on, every other byte becomes "\"
    auto take = [&](char c) {
        if (backslash) {
            data[w++] = '\\';
        } else if (isGrammarByte(c)) {
            data[w++] = c;
            backslash = c == '\\';
        }
    };
    for (std::size_t r = 0; r < in.size(); ++r) {
        const char c = in[r];
        if (c == '(') {
            opens.push_back(w);
            data[w++] = '(';
        } else if (c == ')') {
            if (opens.empty())
                continue;
            const std::size_t open = opens.back();
            opens.pop_back();
            group.assign(data + open + 1, w - open - 1);
            if (!flatInPlace(group))
                return false;
            const std::size_t needed = open + group.size() + (in.size() - r - 1);
            if (needed > out.size()) {
                out.resize(needed);
                data = out.data();
            }
            // The value's first byte is taken as it is; the others are judged like any byte.
            w = open;
            data[w++] = group[0];
            for (std::size_t i = 1; i < group.size(); ++i)
                take(group[i]);
        } else {
            take(c);
        }
    }
    out.resize(w);
    while (!opens.empty()) {
        out.erase(opens.back(), 1);
        opens.pop_back();
    }
    return flatInPlace(out);
}

// ---- EvaluateFunctions ----

constexpr std::array<std::string_view, 4> kFunctionNames{"sin(", "cos(", "ctg(", "tg("};

double functionValue(std::size_t function, double x)
{
    switch (function) {
    case 0: return std::sin(x);
    case 1: return std::cos(x);
    case 2: return 1.0 / std::tan(x);
    default: return std::tan(x);
    }
}

// Replaces the function calls of scratch.text by their values. False: the empty result.
bool functionsInPlace(EvaluatorScratch& scratch, bool radians)
{
    std::string& text = scratch.text;
    if (text.find('(') == std::string::npos)
        return true;
    for (std::size_t function = 0; function < kFunctionNames.size(); ++function) {
        const std::string_view name = kFunctionNames[function];
        for (;;) {
            const std::size_t at = text.find(name);
            if (at == std::string::npos)
                break;
            const std::size_t argumentBegin = at + name.size();
            const std::size_t close = text.find(')', argumentBegin);
            if (close == std::string::npos)
                return false;  // a call that never ends has no value
            if (close == argumentBegin) {
                text.erase(close, 1);
                text.erase(at, name.size());
                continue;
            }
            scratch.argument.assign(text, argumentBegin, close - argumentBegin);
            if (!parenthesesPass(scratch.argument, scratch.argumentPass, scratch.group, scratch.opens))
                return false;
            double x = ParseNumber(scratch.argumentPass);
            if (!radians)
                x = x * 3.1415926535 / 180;
            const double value = functionValue(function, x);
            if (!std::isfinite(value))
                return false;
            char buffer[kMaxNumberText];
            const std::size_t size = formatNumber(value, buffer);
            replaceBytes(text, at, close + 1 - at, buffer, size);
        }
    }
    return true;
}

// True when a parentheses pass would leave the text as it is: "-" only in front, then digits
// and dots, then only "\".
bool isFinishedNumber(std::string_view text)
{
    std::size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
    while (i < text.size() && (isDigit(text[i]) || text[i] == '.'))
        ++i;
    while (i < text.size() && text[i] == '\\')
        ++i;
    return i == text.size();
}

// ---- The quick route ----
//
// A formula that is well formed (canonical numbers of at most 13 digits, operators,
// parentheses, the four functions, nothing else) is evaluated on tokens instead of bytes.
// The steps are the same, in the same order, and every result is still rounded to the value
// of its 13-digit text; only the writing and re-reading of texts is left out. Wherever the
// bytes could behave otherwise (a number running into another, a right operand that is not
// canonical, a result in exponent form or not finite) the route gives up and the byte rules
// run from the start.

using Token = EvaluatorToken;

enum class Route { Done, Empty, Bytes };

constexpr char kNumber = 'n';

bool isNumber(const Token& token) { return token.kind == kNumber; }

bool isFunction(char kind) { return kind == 's' || kind == 'c' || kind == 'k' || kind == 't'; }

// The value FormatNumber(value) reads back as, when that text is plain. False otherwise.
// scaled: the digits of that text when value is no whole number, else n = 0.
bool roundToText(double value, double& rounded, Scaled& scaled)
{
    double magnitude = std::fabs(value);
    if (magnitude < kPlainLimit) {
        const auto whole = static_cast<std::int64_t>(magnitude);
        if (static_cast<double>(whole) == magnitude) {  // zero too
            rounded = value;
            scaled.n = 0;
            return true;
        }
    }
    if (!(magnitude >= 1e-4 && magnitude < kPlainLimit))
        return false;  // exponent form, infinite or undefined
    scaled = scale(magnitude);
    if (scaled.x >= 13)
        return false;
    magnitude = static_cast<double>(scaled.n) / kPowersOfTen[12 - scaled.x];
    rounded = value < 0 ? -magnitude : magnitude;
    return true;
}

bool roundToText(double value, double& rounded)
{
    Scaled scaled;
    return roundToText(value, rounded, scaled);
}

// The tokens of a text in a buffer of fixed capacity; operations shift the tail in place.
class TokenList {
public:
    // Uses storage (grown to at least capacity); its first `size` tokens are the list.
    TokenList(std::vector<Token>& storage, std::size_t capacity, std::size_t size = 0)
    {
        if (storage.size() < capacity)
            storage.resize(capacity);
        data_ = storage.data();
        capacity_ = storage.size();
        size_ = size;
    }

    std::size_t size() const { return size_; }
    Token& operator[](std::size_t i) { return data_[i]; }
    const Token& operator[](std::size_t i) const { return data_[i]; }
    bool numberAt(std::size_t i) const { return i < size_ && isNumber(data_[i]); }

    bool push(Token token)
    {
        if (size_ == capacity_)
            return false;
        data_[size_++] = token;
        return true;
    }
    void erase(std::size_t at)
    {
        for (std::size_t i = at + 1; i < size_; ++i)
            data_[i - 1] = data_[i];
        --size_;
    }
    // Puts the tokens of a rounded value ("-" and the magnitude) in place of [s, e); moves
    // end, a position at or after e, along. False when the buffer is full.
    bool putValue(std::size_t s, std::size_t e, double value, std::size_t& end)
    {
        const bool negative = std::signbit(value);
        const std::size_t count = negative ? 2 : 1;
        const std::size_t removed = e - s;
        if (count < removed) {
            for (std::size_t i = e; i < size_; ++i)
                data_[i - removed + count] = data_[i];
        } else if (count > removed) {
            if (size_ + count - removed > capacity_)
                return false;
            for (std::size_t i = size_; i-- > e;)
                data_[i + count - removed] = data_[i];
        }
        size_ = size_ - removed + count;
        end = end - removed + count;
        if (negative)
            data_[s++] = {'-', 0.0};
        data_[s] = {kNumber, std::fabs(value)};
        return true;
    }

private:
    Token* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

struct TokenCounts {
    int functions = 0;
    int calls[4] = {};  // sin, cos, ctg, tg
    int parentheses = 0;
};

// A canonical number at c, as the quick routes accept it: whole numbers of up to 13 digits
// directly, anything with a point through readQuick. The position after it, or nullptr when the
// text there is no canonical number (a leading zero, too many digits, a second point).
const char* readCanonicalNumber(const char* c, const char* end, double& value)
{
    const char* first = c;
    std::uint64_t whole = 0;
    while (c < end && isDigit(*c))
        whole = whole * 10 + static_cast<unsigned>(*c++ - '0');
    const auto digits = c - first;
    if (digits > 0 && digits <= 13 && (c == end || *c != '.')) {
        if (*first == '0' && digits > 1)
            return nullptr;
        value = static_cast<double>(static_cast<std::int64_t>(whole));
        return c;
    }
    QuickNumber quick;
    if (!readQuick(first, end, quick) || !quick.canonical)
        return nullptr;
    c = first + quick.size;
    if (c < end && (isDigit(*c) || *c == '.'))
        return nullptr;
    value = quick.value;
    return c;
}

bool tokenize(std::string_view text, TokenList& tokens, TokenCounts& counts)
{
    const char* c = text.data();
    const char* end = c + text.size();
    auto name = [&](std::string_view word) {
        if (static_cast<std::size_t>(end - c) < word.size() || std::memcmp(c, word.data(), word.size()) != 0)
            return false;
        c += word.size();
        return true;
    };
    while (c < end) {
        Token token{*c, 0.0};
        switch (*c) {
        case '(': case ')':
            ++counts.parentheses;
            ++c;
            break;
        case '+': case '-': case '*': case '/': case '^':
            ++c;
            break;
        case 's': case 'c': case 't':
            if (name("sin("))
                token.kind = 's';
            else if (name("cos("))
                token.kind = 'c';
            else if (name("ctg("))
                token.kind = 'k';
            else if (name("tg("))
                token.kind = 't';
            else
                return false;
            ++counts.functions;
            ++counts.calls[token.kind == 's' ? 0 : token.kind == 'c' ? 1 : token.kind == 'k' ? 2 : 3];
            break;
        default: {
            double value;
            c = readCanonicalNumber(c, end, value);
            if (!c)
                return false;
            token = {kNumber, value};
        }
        }
        if (!tokens.push(token))
            return false;
    }
    return true;
}

// ParseNumber of the text of tokens [s, e): an optional sign, then a number.
double readTokens(const TokenList& tokens, std::size_t s, std::size_t e)
{
    bool negative = false;
    if (s < e && (tokens[s].kind == '-' || tokens[s].kind == '+'))
        negative = tokens[s++].kind == '-';
    if (s < e && isNumber(tokens[s]))
        return negative ? -tokens[s].value : tokens[s].value;
    return 0.0;
}

// The right operand of an operator, starting at token q: its value and how many tokens it
// covers (its canonical text decides how many bytes it would cover). False when only the byte
// rules can say.
bool rightOperand(const TokenList& tokens, std::size_t q, std::size_t end, double& b, std::size_t& covered)
{
    b = 0.0;
    covered = 0;
    if (q >= end)
        return true;
    if (isNumber(tokens[q])) {
        b = tokens[q].value;
        covered = 1;
    } else if (tokens[q].kind == '-' && q + 1 < end && isNumber(tokens[q + 1])) {
        b = -tokens[q + 1].value;
        covered = 2;
    } else if (tokens[q].kind == '+' && q + 1 < end && isNumber(tokens[q + 1])) {
        return false;  // "+5" is written "5": one byte shorter
    } else {
        covered = 1;  // no number: "0", one byte over the next operator
    }
    return true;
}

// One operation of a flat evaluation over [.., end): operator at p, left operand from s.
Route applyTokens(TokenList& tokens, std::size_t s, std::size_t p, std::size_t& end, Operation operation)
{
    const double a = readTokens(tokens, s, p);
    const std::size_t q = p + 1;
    double b = 0.0;
    std::size_t covered = 0;
    if (!rightOperand(tokens, q, end, b, covered))
        return Route::Bytes;
    double result = 0.0;
    switch (operation) {
    case Operation::Power: result = std::pow(a, b); break;
    case Operation::Product: result = a * b; break;
    case Operation::Quotient:
        if (std::fabs(b) <= kSmallestDivisor)
            return Route::Empty;
        result = std::fabs(a) <= kSmallestDivisor ? 0.0 : a / b;
        break;
    case Operation::Sum: result = a + b; break;
    case Operation::Difference: result = a - b; break;
    }
    double rounded = 0.0;
    if (!roundToText(result, rounded))
        return Route::Bytes;
    const std::size_t e = q + covered;
    if (e < end && isNumber(tokens[e]))
        return Route::Bytes;  // the value would run into the next number
    return tokens.putValue(s, e, rounded, end) ? Route::Done : Route::Bytes;
}

// EvaluateFlat over tokens [begin, end), in place; end moves with the changes.
Route flatTokens(TokenList& tokens, std::size_t begin, std::size_t& end)
{
    if (begin == end)
        return Route::Empty;
    bool powers = false, products = false;
    for (std::size_t i = begin; i < end; ++i) {
        powers |= tokens[i].kind == '^';
        products |= tokens[i].kind == '*' || tokens[i].kind == '/';
    }
    if (powers) {
        std::size_t start = begin;
        for (std::size_t p = begin; p < end;) {
            const char k = tokens[p].kind;
            if (k == '+' || k == '*' || k == '/' || (k == '-' && p > begin)) {
                start = ++p;
            } else if (k == '^') {
                if (const Route route = applyTokens(tokens, start, p, end, Operation::Power); route != Route::Done)
                    return route;
                p = start;
            } else {
                ++p;
            }
        }
    }
    if (products) {
        std::size_t start = begin;
        for (std::size_t p = begin; p < end;) {
            const char k = tokens[p].kind;
            if (k == '+' || (k == '-' && p > begin)) {
                start = ++p;
            } else if (k == '*' || k == '/') {
                const Route route =
                    applyTokens(tokens, start, p, end, k == '*' ? Operation::Product : Operation::Quotient);
                if (route != Route::Done)
                    return route;
                p = start;
            } else {
                ++p;
            }
        }
    }
    // Sums and differences from the left. After the passes above only numbers, "+" and "-"
    // are left, so each result is the left operand of the operator that follows its right
    // operand: the running value is kept and written once at the end.
    std::size_t p = begin;
    while (p < end && !(tokens[p].kind == '+' || (tokens[p].kind == '-' && p > begin)))
        ++p;
    if (p == end)
        return Route::Done;
    double value = readTokens(tokens, begin, p);
    for (;;) {
        const std::size_t q = p + 1;
        double b = 0.0;
        std::size_t covered = 0;
        if (!rightOperand(tokens, q, end, b, covered))
            return Route::Bytes;
        if (!roundToText(tokens[p].kind == '+' ? value + b : value - b, value))
            return Route::Bytes;
        p = q + covered;
        if (p >= end)
            break;
        if (isNumber(tokens[p]))
            return Route::Bytes;  // the value would run into the next number
    }
    return tokens.putValue(begin, end, value, end) ? Route::Done : Route::Bytes;
}

Route functionTokens(TokenList& tokens, const TokenCounts& counts, bool radians)
{
    static constexpr char kKinds[] = {'s', 'c', 'k', 't'};  // the order the names are taken in
    for (std::size_t function = 0; function < 4; ++function) {
        // Values hold no names, so the next call of this function lies after the last one.
        std::size_t at = 0;
        for (int call = 0; call < counts.calls[function]; ++call) {
            while (at < tokens.size() && tokens[at].kind != kKinds[function])
                ++at;
            if (at == tokens.size())
                return Route::Bytes;
            std::size_t close = at + 1;
            for (; close < tokens.size() && tokens[close].kind != ')'; ++close)
                if (tokens[close].kind == '(' || isFunction(tokens[close].kind))
                    return Route::Bytes;  // the argument would end inside a group
            if (close == tokens.size())
                return Route::Empty;  // a call that never ends has no value
            if (close == at + 1)
                return Route::Bytes;
            if (const Route route = flatTokens(tokens, at + 1, close); route != Route::Done)
                return route;
            double x = readTokens(tokens, at + 1, close);
            if (!radians)
                x = x * 3.1415926535 / 180;
            const double value = functionValue(function, x);
            if (!std::isfinite(value))
                return Route::Empty;
            double rounded = 0.0;
            if (!roundToText(value, rounded))
                return Route::Bytes;
            std::size_t end = tokens.size();
            if (!tokens.putValue(at, close + 1, rounded, end))
                return Route::Bytes;
            const std::size_t valueEnd = at + (std::signbit(rounded) ? 2 : 1);
            if ((at > 0 && isNumber(tokens[at - 1])) || tokens.numberAt(valueEnd))
                return Route::Bytes;  // the value would run into a number
        }
    }
    return Route::Done;
}

Route parenthesisTokens(TokenList& tokens, std::vector<std::size_t>& opens)
{
    opens.clear();
    for (std::size_t p = 0; p < tokens.size();) {
        const char k = tokens[p].kind;
        if (k == '(') {
            opens.push_back(p++);
        } else if (k == ')') {
            if (opens.empty()) {
                tokens.erase(p);
                if (p > 0 && isNumber(tokens[p - 1]) && tokens.numberAt(p))
                    return Route::Bytes;
                continue;
            }
            const std::size_t open = opens.back();
            opens.pop_back();
            std::size_t end = p;
            if (const Route route = flatTokens(tokens, open + 1, end); route != Route::Done)
                return route;
            tokens.erase(end);   // ")"
            tokens.erase(open);  // "("
            p = end - 1;         // just after the value
            if ((open > 0 && isNumber(tokens[open - 1])) || tokens.numberAt(p))
                return Route::Bytes;  // the value would run into a number
        } else {
            ++p;
        }
    }
    while (!opens.empty()) {
        const std::size_t open = opens.back();
        opens.pop_back();
        tokens.erase(open);
        if (open > 0 && isNumber(tokens[open - 1]) && tokens.numberAt(open))
            return Route::Bytes;
    }
    std::size_t end = tokens.size();
    return flatTokens(tokens, 0, end);
}

// The quick route over tokens; on Done the result is in scratch.text.
Route evaluateTokenList(TokenList& tokens, const TokenCounts& counts, EvaluatorScratch& scratch, bool radians)
{
    Route route = Route::Done;
    if (counts.functions > 0)
        route = functionTokens(tokens, counts, radians);
    if (route == Route::Done && counts.parentheses > 0) {
        route = parenthesisTokens(tokens, scratch.opens);
    } else if (route == Route::Done) {
        std::size_t end = tokens.size();
        route = flatTokens(tokens, 0, end);
    }
    if (route != Route::Done)
        return route;
    // What is left is a number, with or without a "-" in front, or a lone "-".
    const std::size_t size = tokens.size();
    const bool sign = size > 0 && tokens[0].kind == '-';
    if (size > 2 || (size == 2 && (!sign || !isNumber(tokens[1]))) || (size == 1 && !sign && !isNumber(tokens[0])))
        return Route::Bytes;
    char buffer[2 * kMaxNumberText];
    char* o = buffer;
    if (sign)
        *o++ = '-';
    if (size > (sign ? 1u : 0u))
        o += formatNumber(tokens[size - 1].value, o);
    setText(scratch.text, std::string_view(buffer, static_cast<std::size_t>(o - buffer)));
    return Route::Done;
}

// ---- The direct route ----
//
// Most formulas are sums of products of powers of plain numbers, with groups and calls that
// take part as operands. Such a formula is evaluated in one reading, without tokens: each
// level keeps its running value. The operations and their roundings are those of the token
// route; only their order differs, which cannot change a value, since each operation depends
// only on its operands. It can change which of two failures comes first, so a failure is not
// returned at once: a divisor at most 1e-7 or an infinite function value is noted and the
// reading goes on with a stand-in value, and the route gives up on anything the token route
// would not do itself. A noted failure is then the token route's result as well: every
// operation that route does before its first failure was done here with the same operands.
//
// The route gives up where one "-" would meet another in the text (a "-" before a negative
// group or call, two negative factors in a later term: the tokens follow what the rewriting
// makes of them), on anything but well-formed formulas (a leading "+", a number that is not
// canonical, an unmatched parenthesis, a group or call inside an argument), on a value whose
// text is not plain, and wherever the token route itself would give up.

// The functions of the whole numbers that digit formulas give as arguments, in radians, as
// the direct route rounds them; NaN where the value is not finite or its text not plain (the
// route then computes it as it does any other argument).
constexpr int kTabulatedArguments = 1024;

using FunctionTable = std::array<std::array<double, kTabulatedArguments>, 4>;

const FunctionTable& functionTable()
{
    static const FunctionTable table = [] {
        FunctionTable t;
        for (std::size_t function = 0; function < 4; ++function)
            for (int k = 0; k < kTabulatedArguments; ++k) {
                const double value = functionValue(function, k);
                double rounded = 0.0;
                if (!std::isfinite(value) || !roundToText(value, rounded))
                    rounded = std::nan("");
                t[function][static_cast<std::size_t>(k)] = rounded;
            }
        return t;
    }();
    return table;
}

class DirectReader {
public:
    DirectReader(std::string_view text, bool radians)
        : begin_(text.data()), end_(text.data() + text.size()), radians_(radians)
    {
    }

    // The value of the whole text, or false to take the token route.
    bool evaluate(double& value) { return flat(begin_, value, Context::Top) != nullptr; }

    // A division by a divisor at most 1e-7 or an infinite function value was met.
    bool failed() const { return failed_; }

    // Room format needs.
    static constexpr std::size_t kFormatRoom = 40;

    // Writes FormatNumber(value) for a value of this reading to out (kFormatRoom bytes);
    // returns its length.
    std::size_t format(double value, char* out) const
    {
        const double magnitude = std::fabs(value);
        if (lastScaled_.n == 0 || magnitude != lastMagnitude_ || isWhole(magnitude))
            return formatNumber(value, out);
        // The digits of the last rounding, which gave this value; a rounding that succeeded
        // has the plain form (-4 <= x <= 12). Copies of fixed size, so that no call is made.
        char digits[32];
        std::memset(digits + 13, '0', sizeof digits - 13);
        const auto high = static_cast<unsigned>(lastScaled_.n / 100000000);  // five digits
        const auto low = static_cast<unsigned>(lastScaled_.n % 100000000);
        digits[0] = static_cast<char>('0' + high / 10000);
        writeFourDigits(digits + 1, high % 10000);
        writeFourDigits(digits + 5, low / 10000);
        writeFourDigits(digits + 9, low % 10000);
        int count = 13;
        while (count > 1 && digits[count - 1] == '0')
            --count;
        const int x = lastScaled_.x;
        char* o = out;
        if (std::signbit(value))
            *o++ = '-';
        if (x >= 0) {
            std::memcpy(o, digits, 16);  // the whole part: x + 1 digits
            o += x + 1;
            if (count > x + 1) {
                *o++ = '.';
                std::memcpy(o, digits + x + 1, 16);
                o += count - x - 1;
            }
        } else {
            std::memcpy(o, "0.000000", 8);
            o += 1 - x;  // "0." and -x - 1 zeros
            std::memcpy(o, digits, 16);
            o += count;
        }
        return static_cast<std::size_t>(o - out);
    }

private:
    enum class Context { Top, Group, Argument };

    static constexpr int kMaxDepth = 32;

    // A whole number below 10^13, zero too.
    static bool isWhole(double magnitude)
    {
        return magnitude < kPlainLimit && static_cast<double>(static_cast<std::int64_t>(magnitude)) == magnitude;
    }

    // Each reader below takes the position to read at and returns the position after what it
    // read, or nullptr to take the token route.

    // A canonical number of at most 13 significant digits.
    const char* number(const char* c, double& value) const { return readCanonicalNumber(c, end_, value); }

    // A function name (a literal, so that the comparison has a fixed size).
    template <std::size_t N>
    const char* name(const char* c, const char (&word)[N]) const
    {
        constexpr std::size_t size = N - 1;
        if (static_cast<std::size_t>(end_ - c) < size || std::memcmp(c, word, size) != 0)
            return nullptr;
        return c + size;
    }

    // A number, a group or a call; the value of a group or a call may be negative.
    [[gnu::noinline]] const char* operand(const char* c, double& value, Context context)
    {
        if (c == end_)
            return nullptr;
        const char first = *c;
        if (isDigit(first) || first == '.')
            return number(c, value);
        if (first == '(') {
            if (context == Context::Argument || depth_ == kMaxDepth)
                return nullptr;  // the argument would end inside the group
            ++depth_;
            c = flat(c + 1, value, Context::Group);
            --depth_;
            return c;
        }
        if (context == Context::Argument)
            return nullptr;  // the argument would end inside the call
        std::size_t function = 0;  // in the order of kFunctionNames
        const char* argument = nullptr;
        if ((argument = name(c, "sin(")) != nullptr)
            function = 0;
        else if ((argument = name(c, "cos(")) != nullptr)
            function = 1;
        else if ((argument = name(c, "ctg(")) != nullptr)
            function = 2;
        else if ((argument = name(c, "tg(")) != nullptr)
            function = 3;
        else
            return nullptr;
        double x = 0.0;
        c = flat(argument, x, Context::Argument);
        if (c == nullptr)
            return nullptr;
        if (radians_ && !std::signbit(x) && x < kTabulatedArguments) {  // not -0: sin(-0) is -0
            const auto whole = static_cast<std::int64_t>(x);
            if (static_cast<double>(whole) == x) {
                value = functionTable()[function][static_cast<std::size_t>(whole)];
                if (!std::isnan(value))
                    return c;
            }
        }
        if (!radians_)
            x = x * 3.1415926535 / 180;
        const double result = functionValue(function, x);
        if (!std::isfinite(result)) {
            failed_ = true;
            value = 0.0;
            return c;
        }
        return round(result, value) ? c : nullptr;
    }

    // An operand with an optional "-" in front. In the text a negative value is a "-" and the
    // magnitude: at the start of a flat text the "-" belongs to the number (value is signed);
    // elsewhere it stands apart (negative is set, value is the magnitude). Two of them in a
    // row ("-" before a negative value) are left to the tokens.
    const char* signedOperand(const char* c, bool first, double& value, bool& negative, Context context)
    {
        // Mostly a digit or two of a draw: read on the spot.
        if (c < end_ && isDigit(*c)) {
            const char* d = c;
            std::uint64_t whole = static_cast<unsigned>(*d++ - '0');
            if (whole != 0) {
                while (d < end_ && isDigit(*d))
                    whole = whole * 10 + static_cast<unsigned>(*d++ - '0');  // wraps only when too long
            }
            if (d - c <= 13 && (d == end_ || (*d != '.' && !isDigit(*d)))) {
                value = static_cast<double>(static_cast<std::int64_t>(whole));  // below 10^13
                negative = false;
                return d;
            }
        }
        const bool minus = c < end_ && *c == '-';
        double read = 0.0;
        c = operand(minus ? c + 1 : c, read, context);
        if (c == nullptr || (minus && std::signbit(read)))
            return nullptr;
        if (first) {
            negative = false;
            value = minus ? -read : read;
        } else {
            negative = minus || std::signbit(read);
            value = std::fabs(read);
        }
        return c;
    }

    // roundToText, keeping the digits of the result for the final text.
    bool round(double value, double& rounded)
    {
        if (isWhole(std::fabs(value))) {
            rounded = value;
            return true;
        }
        return roundDigits(value, rounded);
    }

    [[gnu::noinline]] bool roundDigits(double value, double& rounded)
    {
        Scaled scaled;
        if (!roundToText(value, rounded, scaled))
            return false;
        if (scaled.n != 0) {
            lastScaled_ = scaled;
            lastMagnitude_ = std::fabs(rounded);
        }
        return true;
    }

    // A product or quotient of two rounded values, rounded.
    bool multiply(char op, double a, double b, double& result)
    {
        if (op == '*')
            return round(a * b, result);
        if (std::fabs(b) <= kSmallestDivisor) {
            failed_ = true;
            result = 0.0;
            return true;
        }
        return round(std::fabs(a) <= kSmallestDivisor ? 0.0 : a / b, result);
    }

    // A flat text up to its ")" (taken) in a group or an argument, up to the end at the top.
    //
    // Powers take the magnitude of their base when a "-" stands apart before it, and a signed
    // exponent. In the first term a product is signed throughout. In a later term the "-" of a
    // negative product stands apart again: the next operation takes the magnitude, and the
    // sum takes the term with one "-" in front (two are left to the tokens).
    const char* flat(const char* c, double& value, Context context)
    {
        double power = 0.0;          // the running power
        bool powerNegative = false;  // a "-" stands apart before it
        if ((c = signedOperand(c, true, power, powerNegative, context)) == nullptr)
            return nullptr;
        bool firstTerm = true;
        double term = 0.0;      // the running product: signed in the first term, else a magnitude
        int termMinuses = 0;    // "-" standing apart before a later term
        double sum = 0.0;
        char sumOperator = 0;
        char termOperator = 0;  // 0: no running product yet
        for (;;) {
            const char op = c < end_ ? *c : '\0';
            if (op == '^') {
                double exponent = 0.0;
                bool exponentNegative = false;
                if ((c = signedOperand(c + 1, false, exponent, exponentNegative, context)) == nullptr
                    || !round(std::pow(power, exponentNegative ? -exponent : exponent), power))
                    return nullptr;
                continue;
            }
            if (termOperator == 0) {
                term = power;
                termMinuses = powerNegative ? 1 : 0;
            } else {
                double product = 0.0;
                if (!multiply(termOperator, term, powerNegative ? -power : power, product))
                    return nullptr;
                if (!firstTerm && std::signbit(product)) {
                    ++termMinuses;
                    product = -product;
                }
                term = product;
            }
            if (op == '*' || op == '/') {
                termOperator = op;
                if ((c = signedOperand(c + 1, false, power, powerNegative, context)) == nullptr)
                    return nullptr;
                continue;
            }
            if (termMinuses > 1)
                return nullptr;
            if (firstTerm) {
                sum = term;
            } else {
                const double b = termMinuses > 0 ? -term : term;
                if (!round(sumOperator == '+' ? sum + b : sum - b, sum))
                    return nullptr;
            }
            if (op == '+' || op == '-') {
                sumOperator = op;
                firstTerm = false;
                termOperator = 0;
                if ((c = signedOperand(c + 1, false, power, powerNegative, context)) == nullptr)
                    return nullptr;
                continue;
            }
            break;
        }
        value = sum;
        if (context == Context::Top)
            return c == end_ ? c : nullptr;
        return c < end_ && *c == ')' ? c + 1 : nullptr;
    }

    const char* begin_;
    const char* end_;
    bool radians_;
    bool failed_ = false;
    int depth_ = 0;
    Scaled lastScaled_;  // n = 0: none yet
    double lastMagnitude_ = 0.0;
};

// Evaluates text on the direct route; on Done the result is in scratch.text.
Route evaluateDirectly(std::string_view text, EvaluatorScratch& scratch, bool radians)
{
    DirectReader reader(text, radians);
    double value = 0.0;
    if (!reader.evaluate(value))
        return Route::Bytes;
    if (reader.failed())
        return Route::Empty;
    char buffer[DirectReader::kFormatRoom];
    setText(scratch.text, std::string_view(buffer, reader.format(value, buffer)));
    return Route::Done;
}

// Evaluates text on the quick route; on Done the result is in scratch.text (text may be
// scratch.text: it is read before the result is written), which is left as it was otherwise.
// Kept out of line, so that the direct route does not pay for its stack frame.
[[gnu::noinline]] Route evaluateTokenRoute(std::string_view text, EvaluatorScratch& scratch, bool radians)
{
    // Every byte gives at most one token, and no step gives more tokens than it takes.
    TokenList tokens(scratch.tokens, text.size() + 8);
    TokenCounts counts;
    if (!tokenize(text, tokens, counts))
        return Route::Bytes;
    return evaluateTokenList(tokens, counts, scratch, radians);
}

Route evaluateTokens(std::string_view text, EvaluatorScratch& scratch, bool radians)
{
    if (const Route route = evaluateDirectly(text, scratch, radians); route != Route::Bytes)
        return route;
    return evaluateTokenRoute(text, scratch, radians);
}

EvaluatorScratch& threadScratch()
{
    thread_local EvaluatorScratch scratch;
    return scratch;
}

}  // namespace

double ParseNumber(std::string_view text)
{
    QuickNumber quick;
    if (readQuick(text.data(), text.data() + text.size(), quick))
        return quick.value;
    return parseFull(text);
}

std::size_t FormatNumberTo(double value, char* out) { return formatNumber(value, out); }

std::string FormatNumber(double value)
{
    char buffer[kMaxNumberText];
    return std::string(buffer, formatNumber(value, buffer));
}

namespace {

// The rules byte by byte, on scratch.text.
std::string_view evaluateBytes(EvaluatorScratch& scratch, bool radians)
{
    std::string& text = scratch.text;
    // Most formulas hold nothing but numbers and operators: then there is no function to call
    // and the parentheses pass would change nothing, so the flat evaluation is all there is.
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) { return isGrammarByte(c) && c != '\\'; });
    if (plain) {
        if (!flatInPlace(text))
            text.clear();
    } else {
        if (!functionsInPlace(scratch, radians)
            || !parenthesesPass(text, scratch.pass, scratch.group, scratch.opens)) {
            text.clear();
            return text;
        }
        text.swap(scratch.pass);
    }
    // A last parentheses pass over the number deletes what an infinite or undefined value
    // leaves ("1.#INF" becomes "1."); on any other number it changes nothing.
    if (!isFinishedNumber(text)) {
        scratch.pass.swap(text);
        if (!parenthesesPass(scratch.pass, text, scratch.group, scratch.opens))
            text.clear();
    }
    return text;
}

}  // namespace

std::string_view EvaluateScratchText(EvaluatorScratch& scratch, bool radians)
{
    // The quick route works on tokens and leaves scratch.text as it was unless it finishes.
    switch (evaluateTokens(scratch.text, scratch, radians)) {
    case Route::Done: return scratch.text;
    case Route::Empty: scratch.text.clear(); return scratch.text;
    case Route::Bytes: break;
    }
    return evaluateBytes(scratch, radians);
}

std::string EvaluateFormulaByBytes(std::string_view formula, bool radians)
{
    EvaluatorScratch& scratch = threadScratch();
    scratch.text.assign(formula);
    return std::string(evaluateBytes(scratch, radians));
}

std::string_view EvaluateFormula(std::string_view formula, bool radians, EvaluatorScratch& scratch)
{
    // The quick route reads the formula where it is; only the byte rules need a copy.
    switch (evaluateTokens(formula, scratch, radians)) {
    case Route::Done: return scratch.text;
    case Route::Empty: scratch.text.clear(); return scratch.text;
    case Route::Bytes: break;
    }
    const std::less<const char*> before;
    const bool insideText = !before(formula.data(), scratch.text.data())
        && before(formula.data(), scratch.text.data() + scratch.text.size());
    if (insideText)
        scratch.text = std::string(formula);
    else
        setText(scratch.text, formula);
    return evaluateBytes(scratch, radians);
}

std::string EvaluateFormula(std::string_view formula, bool radians)
{
    return std::string(EvaluateFormula(formula, radians, threadScratch()));
}

std::string EvaluateFunctions(std::string_view text, bool radians)
{
    EvaluatorScratch& scratch = threadScratch();
    scratch.text.assign(text);
    if (!functionsInPlace(scratch, radians)
        || !parenthesesPass(scratch.text, scratch.pass, scratch.group, scratch.opens))
        return {};
    return scratch.pass;
}

std::string EvaluateParentheses(std::string_view text)
{
    EvaluatorScratch& scratch = threadScratch();
    scratch.text.assign(text);
    if (!parenthesesPass(scratch.text, scratch.pass, scratch.group, scratch.opens))
        return {};
    return scratch.pass;
}

std::string EvaluateFlat(std::string_view text)
{
    std::string result(text);
    if (!flatInPlace(result))
        return {};
    return result;
}

}  // namespace karovi
