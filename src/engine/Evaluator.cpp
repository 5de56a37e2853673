#include "engine/Evaluator.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace karovi {
namespace {

constexpr std::array<double, 23> kPowersOfTen{
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

constexpr double kSmallestDivisor = 1e-7;  // divisors of this magnitude or less fail
constexpr double kLargestPlainInteger = 1e13;  // integers below it print with <= 13 digits

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isExponentMarker(char c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; }

// Writes the decimal digits of n (n > 0) and returns the new end.
char* writeInteger(char* out, std::uint64_t n)
{
    char digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    while (count > 0)
        *out++ = digits[--count];
    return out;
}

// ---- ParseNumber ----

// The extent of the leading decimal number of text (after the leading blanks).
struct NumberSpan {
    std::size_t begin = 0;      // first byte of the sign or of the digits
    std::size_t end = 0;        // one past the number; end == begin: no number
    std::size_t mantissaEnd = 0;
    int digitCount = 0;         // digits of the mantissa
    int fractionDigits = 0;     // digits after the point
    bool negative = false;
    bool exponent = false;
};

NumberSpan scanNumber(std::string_view text)
{
    NumberSpan span;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
        ++i;
    span.begin = i;
    span.end = i;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        span.negative = text[i] == '-';
        ++i;
    }
    bool point = false;
    for (; i < n; ++i) {
        if (isDigit(text[i])) {
            ++span.digitCount;
            if (point)
                ++span.fractionDigits;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (span.digitCount == 0)
        return span;
    span.mantissaEnd = i;
    span.end = i;
    if (i < n && isExponentMarker(text[i])) {
        std::size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < n && isDigit(text[j])) {
            while (j < n && isDigit(text[j]))
                ++j;
            span.exponent = true;
            span.end = j;
        }
    }
    return span;
}

// The value of a number too large or too small for a double: infinity or zero, as the C
// library gives. [begin, mantissaEnd) holds digits and a point, then an exponent up to end.
double outOfRangeValue(const char* begin, const char* mantissaEnd, const char* end)
{
    long long integerDigits = 0;   // digits before the point
    long long firstNonZero = -1;   // index of the first non-zero digit among all digits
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

double parseSpan(std::string_view text, const NumberSpan& span)
{
    if (span.end == span.begin)
        return 0.0;
    std::size_t first = span.begin + ((text[span.begin] == '+' || text[span.begin] == '-') ? 1 : 0);

    // Up to 15 digits and 22 decimals: the quotient of two exact doubles is correctly rounded.
    if (!span.exponent && span.digitCount <= 15 && span.fractionDigits <= 22) {
        std::uint64_t mantissa = 0;
        for (std::size_t i = first; i < span.mantissaEnd; ++i)
            if (text[i] != '.')
                mantissa = mantissa * 10 + static_cast<unsigned>(text[i] - '0');
        double value = static_cast<double>(mantissa) / kPowersOfTen[span.fractionDigits];
        return span.negative ? -value : value;
    }

    // from_chars reads "e" exponents only; copy when the marker is "d" or "D".
    const char* begin = text.data() + first;
    const char* end = text.data() + span.end;
    std::string copy;
    if (span.exponent && (text[span.mantissaEnd] == 'd' || text[span.mantissaEnd] == 'D')) {
        copy.assign(begin, end);
        copy[span.mantissaEnd - first] = 'e';
        begin = copy.data();
        end = copy.data() + copy.size();
    }
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range)
        value = outOfRangeValue(begin, begin + (span.mantissaEnd - first), end);
    return span.negative ? -value : value;
}

// ---- FormatNumber ----

// The 13 significant digits of a finite, positive value and the decimal exponent of the first.
struct Digits {
    char digits[17];
    int count = 0;  // 1..13, without trailing zeros
    int exponent = 0;
};

// The same digits for a value of the plain range, found with one multiplication. The product
// is within 0.002 of the exact scaled value, so only values that come close to a tie of the
// 13-digit rounding need the exact route. False: take the exact route.
bool plainRangeDigits(double value, Digits& d)
{
    if (!(value >= 1e-4 && value < 1e13))
        return false;
    static constexpr double kLowerBounds[] = {1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3, 1e4,
                                              1e5,  1e6,  1e7,  1e8, 1e9, 1e10, 1e11, 1e12};
    int x = -4;
    while (x < 12 && value >= kLowerBounds[x + 4])
        ++x;
    const double scaled = value * kPowersOfTen[12 - x];
    if (scaled >= 1e13)
        return false;
    std::uint64_t n = static_cast<std::uint64_t>(scaled);
    const double fraction = scaled - static_cast<double>(n);
    if (fraction > 0.49 && fraction < 0.51)
        return false;
    if (fraction >= 0.5)
        ++n;
    if (n == 10000000000000ULL) {
        n = 1000000000000ULL;
        ++x;
    }
    if (n < 1000000000000ULL)
        return false;
    for (int i = 12; i >= 0; --i) {
        d.digits[i] = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    d.count = 13;
    d.exponent = x;
    while (d.count > 1 && d.digits[d.count - 1] == '0')
        --d.count;
    return true;
}

Digits roundedDigits(double value)
{
    Digits fast;
    if (plainRangeDigits(value, fast))
        return fast;

    char buffer[40];
    auto scientific = [&](int precision) {
        auto result = precision < 0
            ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific)
            : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                            precision);
        return result.ptr;
    };

    // The rule is: 17 correctly rounded digits, then round half up at the 14th. The shortest
    // round-trip digits give the same 13 digits unless they are exactly 14 digits ending in
    // 5 (a tie of the second rounding) or the value is subnormal (wide rounding interval).
    char* end = scientific(-1);
    auto collect = [&](Digits& d, char* last) {
        d.count = 0;
        const char* c = buffer;
        for (; c < last && *c != 'e'; ++c)
            if (*c != '.')
                d.digits[d.count++] = *c;
        int exponent = 0;
        bool negative = false;
        ++c;  // 'e'
        if (*c == '+' || *c == '-')
            negative = *c++ == '-';
        for (; c < last; ++c)
            exponent = exponent * 10 + (*c - '0');
        d.exponent = negative ? -exponent : exponent;
    };
    Digits d;
    collect(d, end);
    if ((d.count == 14 && d.digits[13] == '5') || value < DBL_MIN) {
        end = scientific(16);
        collect(d, end);
    }
    if (d.count > 13) {
        bool roundUp = d.digits[13] >= '5';
        d.count = 13;
        if (roundUp) {
            int i = 12;
            while (i >= 0 && d.digits[i] == '9')
                d.digits[i--] = '0';
            if (i >= 0) {
                ++d.digits[i];
            } else {
                d.digits[0] = '1';
                ++d.exponent;
            }
        }
    }
    while (d.count > 1 && d.digits[d.count - 1] == '0')
        --d.count;
    return d;
}

std::size_t formatNumber(double value, char* out)
{
    char* o = out;
    auto put = [&](std::string_view text) {
        std::memcpy(o, text.data(), text.size());
        o += text.size();
    };
    if (std::isnan(value)) {
        put("-1.#IND");
        return o - out;
    }
    if (std::isinf(value)) {
        put(value > 0 ? "1.#INF" : "-1.#INF");
        return o - out;
    }
    if (std::signbit(value)) {
        *o++ = '-';
        value = -value;
    }
    if (value == 0.0) {
        *o++ = '0';
        return o - out;
    }
    if (value < kLargestPlainInteger) {
        const auto whole = static_cast<std::uint64_t>(value);
        if (static_cast<double>(whole) == value) {
            o = writeInteger(o, whole);
            return o - out;
        }
    }

    const Digits d = roundedDigits(value);
    const int x = d.exponent;
    if (x < -4 || x >= 13) {
        *o++ = d.digits[0];
        if (d.count > 1) {
            *o++ = '.';
            for (int i = 1; i < d.count; ++i)
                *o++ = d.digits[i];
        }
        *o++ = 'e';
        *o++ = x < 0 ? '-' : '+';
        int magnitude = x < 0 ? -x : x;
        *o++ = static_cast<char>('0' + magnitude / 100);
        *o++ = static_cast<char>('0' + magnitude / 10 % 10);
        *o++ = static_cast<char>('0' + magnitude % 10);
    } else if (x >= 0) {
        for (int i = 0; i <= x; ++i)
            *o++ = i < d.count ? d.digits[i] : '0';
        if (d.count > x + 1) {
            *o++ = '.';
            for (int i = x + 1; i < d.count; ++i)
                *o++ = d.digits[i];
        }
    } else {
        *o++ = '0';
        *o++ = '.';
        for (int i = 0; i < -x - 1; ++i)
            *o++ = '0';
        for (int i = 0; i < d.count; ++i)
            *o++ = d.digits[i];
    }
    return o - out;
}

// ---- EvaluateFlat ----

// The value of the number at the start of the rest of a text and the length of its canonical
// form, which is how many bytes of the rest an operation replaces.
struct Operand {
    double value;
    std::size_t canonicalSize;
};

Operand readOperand(std::string_view rest)
{
    // Fast path: a plain integer of up to 13 digits without a leading zero is already canonical.
    std::size_t i = 0;
    bool negative = false;
    if (!rest.empty() && rest[0] == '-') {
        negative = true;
        i = 1;
    }
    const std::size_t first = i;
    std::uint64_t n = 0;
    while (i < rest.size() && isDigit(rest[i]) && i - first < 14)
        n = n * 10 + static_cast<unsigned>(rest[i++] - '0');
    const std::size_t count = i - first;
    const bool ends = i == rest.size() || !(isDigit(rest[i]) || rest[i] == '.' || isExponentMarker(rest[i])
                                              || rest[i] == ' ' || rest[i] == '\t');
    if (count >= 1 && count <= 13 && ends && (rest[first] != '0' || count == 1)) {
        double value = static_cast<double>(n);
        return {negative ? -value : value, i};
    }
    char canonical[kMaxNumberText];
    double value = ParseNumber(rest);
    return {value, formatNumber(value, canonical)};
}

// One operation: the operator at p, the left operand from s. Replaces as many bytes from s as
// the left operand, the operator and the canonical right operand have, cut at the end.
template <typename Compute>
bool applyOperation(std::string& text, std::size_t s, std::size_t p, Compute compute)
{
    const std::string_view view(text);
    const double a = ParseNumber(view.substr(s, p - s));
    const Operand b = readOperand(view.substr(p + 1));
    double result = 0.0;
    if (!compute(a, b.value, result))
        return false;
    char buffer[kMaxNumberText];
    const std::size_t size = formatNumber(result, buffer);
    const std::size_t span = std::min((p - s) + 1 + b.canonicalSize, text.size() - s);
    text.replace(s, span, buffer, size);
    return true;
}

bool power(double a, double b, double& result)
{
    result = std::pow(a, b);
    return true;
}

bool flatInPlace(std::string& text)
{
    if (text.empty())
        return false;

    // Powers, left to right; the left operand starts after the last other operator.
    if (text.find('^') != std::string::npos) {
        std::size_t start = 0;
        for (std::size_t p = 0; p < text.size();) {
            const char c = text[p];
            if (c == '+' || c == '*' || c == '/' || (c == '-' && p >= 1)) {
                start = p + 1;
                ++p;
            } else if (c == '^') {
                applyOperation(text, start, p, power);
                p = start;
            } else {
                ++p;
            }
        }
    }

    // Products and quotients.
    if (text.find_first_of("*/") != std::string::npos) {
        std::size_t start = 0;
        for (std::size_t p = 0; p < text.size();) {
            const char c = text[p];
            if (c == '+' || (c == '-' && p >= 1)) {
                start = p + 1;
                ++p;
            } else if (c == '*') {
                applyOperation(text, start, p, [](double a, double b, double& r) {
                    r = a * b;
                    return true;
                });
                p = start;
            } else if (c == '/') {
                const bool ok = applyOperation(text, start, p, [](double a, double b, double& r) {
                    if (std::fabs(b) <= kSmallestDivisor)
                        return false;
                    r = std::fabs(a) <= kSmallestDivisor ? 0.0 : a / b;
                    return true;
                });
                if (!ok)
                    return false;
                p = start;
            } else {
                ++p;
            }
        }
    }

    // Sums and differences: the left operand is everything before the operator.
    for (std::size_t p = 0; p < text.size();) {
        const char c = text[p];
        if (c == '+') {
            applyOperation(text, 0, p, [](double a, double b, double& r) {
                r = a + b;
                return true;
            });
            p = 0;
        } else if (c == '-' && p >= 1) {
            applyOperation(text, 0, p, [](double a, double b, double& r) {
                r = a - b;
                return true;
            });
            p = 0;
        } else {
            ++p;
        }
    }
    return true;
}

// ---- EvaluateParentheses ----

bool isGrammarByte(char c)
{
    return isDigit(c) || c == '.' || c == '/' || c == '*' || c == '+' || c == '-' || c == '\\' || c == '^';
}

// Reads `in`, writes the evaluated text to `out`. Returns false for the empty result.
bool parenthesesPass(std::string_view in, std::string& out, std::string& group,
                     std::vector<std::size_t>& opens)
{
    out.clear();
    opens.clear();
    bool backslash = false;  // from the first "\" on, every other byte becomes "\"
    auto take = [&](char c) {
        if (backslash) {
            out.push_back('\\');
        } else if (isGrammarByte(c)) {
            out.push_back(c);
            backslash = c == '\\';
        }
    };
    for (const char c : in) {
        if (c == '(') {
            opens.push_back(out.size());
            out.push_back('(');
        } else if (c == ')') {
            if (opens.empty())
                continue;
            const std::size_t open = opens.back();
            opens.pop_back();
            group.assign(out, open + 1);
            if (!flatInPlace(group))
                return false;
            // The value's first byte is taken as it is; the others are judged like any byte.
            out.resize(open);
            out.push_back(group[0]);
            for (std::size_t i = 1; i < group.size(); ++i)
                take(group[i]);
        } else {
            take(c);
        }
    }
    while (!opens.empty()) {
        out.erase(opens.back(), 1);
        opens.pop_back();
    }
    return flatInPlace(out);
}

// ---- EvaluateFunctions ----

constexpr std::array<std::string_view, 4> kFunctionNames{"sin(", "cos(", "ctg(", "tg("};

double functionValue(std::string_view name, double x)
{
    if (name == "sin(")
        return std::sin(x);
    if (name == "cos(")
        return std::cos(x);
    if (name == "ctg(")
        return 1.0 / std::tan(x);
    return std::tan(x);
}

// Replaces the function calls of scratch.text by their values. False: the empty result.
bool functionsInPlace(EvaluatorScratch& scratch, bool radians)
{
    std::string& text = scratch.text;
    for (const std::string_view name : kFunctionNames) {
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
            const double value = functionValue(name, x);
            if (!std::isfinite(value))
                return false;
            char buffer[kMaxNumberText];
            const std::size_t size = formatNumber(value, buffer);
            text.replace(at, close + 1 - at, buffer, size);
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

EvaluatorScratch& threadScratch()
{
    thread_local EvaluatorScratch scratch;
    return scratch;
}

}  // namespace

double ParseNumber(std::string_view text) { return parseSpan(text, scanNumber(text)); }

std::size_t FormatNumberTo(double value, char* out) { return formatNumber(value, out); }

std::string FormatNumber(double value)
{
    char buffer[kMaxNumberText];
    return std::string(buffer, formatNumber(value, buffer));
}

std::string_view EvaluateScratchText(EvaluatorScratch& scratch, bool radians)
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

std::string_view EvaluateFormula(std::string_view formula, bool radians, EvaluatorScratch& scratch)
{
    scratch.pass.assign(formula);  // formula may point into scratch.text
    scratch.text.swap(scratch.pass);
    return EvaluateScratchText(scratch, radians);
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
