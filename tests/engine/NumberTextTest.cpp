/*
 * Tests the number text routines: FormatNumber's 13-digit plain or exponent texts and its texts
 * for infinities and NaN, RoundToThirteenDigits against a slow digit-string rule, ParseNumber's
 * longest-prefix reading and nearest-double results, ReadPlainNumber's acceptance of exactly the
 * canonical plain texts, and ReadBackPlain's agreement with formatting followed by parsing. Where
 * no table is written out, the routines are checked against one another or against std::to_chars
 * and std::from_chars over many random values.
 */
#include "engine/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace karovi {
namespace {

TEST(FormatNumber, WritesThirteenDigitsPlainOrWithAThreeDigitExponent)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"}, {-0.0, "-0"}, {1.0, "1"}, {-2.5, "-2.5"}, {1e13, "1e+013"},
        {1.966270504756e77, "1.966270504756e+077"}, {6.921373200442e-5, "6.921373200442e-005"},
        {1.0 / 3, "0.3333333333333"}, {100.0 / 7, "14.28571428571"}, {0.0001, "0.0001"},
        {1e12, "1000000000000"}, {1234567890122.5, "1234567890123"}, {-1234567890122.5, "-1234567890123"},
        {9999999999999.5, "1e+013"}, {0.99999999999995, "1"}, {123456.7890123456, "123456.7890123"},
        {9.9999999999999e-5, "0.0001"}, {9.9999999999e-5, "9.9999999999e-005"},
        {1e100, "1e+100"}, {1e-300, "1e-300"}, {5e-324, "4.940656458412e-324"},
        {1.7976931348623157e308, "1.797693134862e+308"},
        // 0.12345678901235 is a little below the written tie: its 17 digits round it down
        {0.12345678901235, "0.1234567890123"}, {0.12345678901245, "0.1234567890125"},
        {std::numeric_limits<double>::infinity(), "1.#INF"},
        {-std::numeric_limits<double>::infinity(), "-1.#INF"},
        {std::numeric_limits<double>::quiet_NaN(), "-1.#IND"},
    };
    // 9999999999999.5 rounds up to fourteen digits, so it takes the exponent form "1e+013", while
    // 1e12 still fits the plain form.
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.value), c.text) << "value: " << c.value;
}

// The rule spelled out the slow way: 17 correctly rounded digits, then half up at the 14th.
std::string ruleDigits(double magnitude, int& exponent)
{
    char buffer[64];
    // Precision 16 in scientific form gives 17 significant digits, one before the point and
    // sixteen after it.
    char* end = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 16).ptr;
    *end = '\0';
    std::string digits;
    const char* c = buffer;
    for (; *c != 'e'; ++c)
        if (*c != '.')
            digits += *c;
    // The exponent is read from just after the 'e'; the loop above has left c there.
    exponent = std::atoi(c + 1);
    // The 14th digit alone decides the rounding, half up.
    const bool up = digits[13] >= '5';
    digits.resize(13);
    if (up) {
        int i = 12;
        // A carry runs left through nines: "9999999999999" followed by a 5 becomes all zeros, then
        // the leading digit is set to 1 and the exponent goes up by one.
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i < 0) {
            digits[0] = '1';
            ++exponent;
        } else {
            ++digits[i];
        }
    }
    return digits;
}

TEST(FormatNumber, AgreesWithSeventeenDigitRoundingOverManyValues)
{
    std::mt19937_64 random(20180403);
    std::uniform_int_distribution<int> anyExponent(-330, 310);
    std::uniform_int_distribution<int> plainExponent(-6, 14);  // around the plain form's range
    std::uniform_real_distribution<double> mantissas(1.0, 10.0);
    for (int i = 0; i < 200000; ++i) {
        auto exponents = [&] { return i % 3 == 0 ? anyExponent(random) : plainExponent(random); };
        double value = mantissas(random) * std::pow(10.0, exponents());
        if (i % 2 == 0) {  // a value within an ulp or so of a tie of the 13-digit rounding
            // mantissas gives 1 to 10, so the integer has 13 digits; times 10 plus 5 gives a
            // 14-digit integer ending in 5, an exact tie at the 14th digit before the scaling.
            const double tie = static_cast<double>(static_cast<std::int64_t>(mantissas(random) * 1e12) * 10 + 5);
            value = tie * std::pow(10.0, exponents() - 13);
        }
        // std::pow can overflow to infinity or underflow to zero; ruleDigits needs a finite,
        // nonzero magnitude.
        if (!std::isfinite(value) || value == 0)
            continue;
        int exponent = 0;
        const std::string digits = ruleDigits(value, exponent);
        const ThirteenDigits rounded = RoundToThirteenDigits(value);
        // The comparison is by text, so rounded.digits must hold all thirteen digits with a
        // nonzero lead.
        ASSERT_EQ(std::to_string(rounded.digits), digits) << "value " << value;
        ASSERT_EQ(rounded.exponent, exponent) << "value " << value;
    }
}

TEST(ParseNumber, ReadsTheLongestLeadingNumber)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1.966270504756e", 1.966270504756}, {"077", 77}, {"3*4", 3}, {".5", 0.5}, {"-", 0},
        {"", 0}, {"1.#INF", 1}, {"-1.#INF", -1}, {"-1.#IND", -1}, {" \t\r\n-2.5x", -2.5}, {"+7", 7},
        {"1e+013", 1e13}, {"2d3", 2000}, {"2D-3", 0.002}, {"1e", 1}, {"1e+", 1}, {"1e+x", 1},
        {"1.2.3", 1.2}, {"abc", 0}, {"5.", 5}, {"5.e2", 500}, {"0.1", 0.1}, {"\v5", 0},
        {"123456789012345678901234567890", 123456789012345678901234567890.0},
        {"1e999", std::numeric_limits<double>::infinity()}, {"-1e999", -std::numeric_limits<double>::infinity()},
        {"1e-999", 0}, {"0.0000e999", 0}, {"4.940656458412e-324", 5e-324},
        {"8.307674973656e+0348", std::numeric_limits<double>::infinity()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseNumber(c.text), c.value) << "text: " << c.text;
    // EXPECT_EQ cannot tell -0 from 0, so the sign bit is checked on its own.
    EXPECT_TRUE(std::signbit(ParseNumber("-0")));
}

// Short numbers are read with one division, longer ones by the library: both give the double
// nearest to the decimal value.
TEST(ParseNumber, GivesTheNearestDoubleForShortAndLongNumbers)
{
    std::mt19937 random(5);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> length(1, 19);
    for (int i = 0; i < 100000; ++i) {
        std::string text;
        const int digits = length(random);
        // A point at position 0 gives a leading ".", and a point equal to the length is never
        // written, so the text has no point at all.
        const int point = std::uniform_int_distribution<int>(0, digits)(random);
        for (int k = 0; k < digits; ++k) {
            if (k == point)
                text += '.';
            text += static_cast<char>('0' + digit(random));
        }
        double nearest = 0.0;
        // from_chars serves as the reference for the nearest double.
        std::from_chars(text.data(), text.data() + text.size(), nearest);
        ASSERT_EQ(ParseNumber(text), nearest) << "text: " << text;
        // A leading "-" must negate the value exactly, and the trailing "*" must end the number
        // without changing it.
        ASSERT_EQ(ParseNumber("-" + text + "*"), -nearest) << "text: " << text;
    }
}

// A text is plain and canonical exactly when FormatNumber writes it back unchanged.
TEST(ReadPlainNumber, TakesExactlyTheTextsFormatNumberWrites)
{
    const char* texts[] = {
        "0", "7", "10", "1234567890123", "12345678901234", "05", "0.5", "0.50", "5.", ".5", "00",
        "0.0001", "0.00001", "0.0001234567890123", "0.00012345678901234", "14.28571428571",
        "1.234567890123", "1.2345678901234", "1.5.5", "123456789012.5", "1234567890123.5", "3.0",
        "100000", "0.3333333333333",
    };
    for (const std::string text : texts) {
        double value = 0.0;
        const char* end = ReadPlainNumber(text.data(), text.data() + text.size(), value);
        // A text counts as canonical exactly when parsing and formatting give it back unchanged:
        // "05" reads as 5 and is written "5", so it is rejected.
        const bool canonical = FormatNumber(ParseNumber(text)) == text;
        EXPECT_EQ(end != nullptr, canonical) << "text: " << text;
        if (end) {
            // An accepted canonical text must be consumed to its end and give the same value as
            // ParseNumber.
            EXPECT_EQ(end, text.data() + text.size()) << "text: " << text;
            EXPECT_EQ(value, ParseNumber(text)) << "text: " << text;
        }
    }
    double value = 0.0;
    const std::string followed = "25+3";
    // Reading stops at the "+" and returns the position just after "25", leaving the rest for the
    // caller.
    EXPECT_EQ(ReadPlainNumber(followed.data(), followed.data() + followed.size(), value), followed.data() + 2);
    EXPECT_EQ(value, 25);
}

TEST(ReadBackPlain, GivesTheValueThePlainTextReadsAs)
{
    std::mt19937_64 random(11);
    // The exponents span both sides of the change from plain to exponent form.
    std::uniform_int_distribution<int> exponents(-7, 15);
    std::uniform_real_distribution<double> mantissas(-10.0, 10.0);
    for (int i = 0; i < 100000; ++i) {
        const double value = mantissas(random) * std::pow(10.0, exponents(random));
        const std::string text = FormatNumber(value);
        const bool plain = text.find('e') == std::string::npos;
        double readBack = 0.0;
        ThirteenDigits rounded;
        // A false result must mean an exponent-form text, or a magnitude below 1e-4, which may
        // still be written as the plain "0.0001".
        if (!ReadBackPlain(value, readBack, rounded)) {
            // values just below 10^-4 may round up to the plain "0.0001"; they are left out
            ASSERT_TRUE(!plain || std::fabs(value) < 1e-4) << "value " << value;
            continue;
        }
        ASSERT_TRUE(plain) << "value " << value;
        ASSERT_EQ(readBack, ParseNumber(text)) << "value " << value;
        char written[kNumberTextRoom];
        // WriteNumber, given the sign and the rounded digits, must rebuild the same text as
        // FormatNumber; a zero digit value is not put through it.
        if (rounded.digits != 0) {
            ASSERT_EQ(std::string(written, WriteNumber(written, value < 0, rounded)), text);
        }
    }
    double readBack = 0.0;
    ThirteenDigits rounded;
    // 1e13 is written "1e+013", an exponent form, so it is refused, as are NaN and infinities;
    // -0.0 is accepted and keeps its sign in readBack.
    EXPECT_FALSE(ReadBackPlain(1e13, readBack, rounded));
    EXPECT_FALSE(ReadBackPlain(std::nan(""), readBack, rounded));
    EXPECT_FALSE(ReadBackPlain(-std::numeric_limits<double>::infinity(), readBack, rounded));
    EXPECT_TRUE(ReadBackPlain(-0.0, readBack, rounded));
    EXPECT_TRUE(std::signbit(readBack));
}

}  // namespace
}  // namespace karovi
