#include "engine/Evaluator.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <locale>
#include <random>
#include <string>

#include <unistd.h>

namespace karovi {
namespace {

struct Case {
    const char* formula;
    const char* expected;
};

// The rewriting rules decide every character of these results; an ordinary expression
// parser gives different digits for many of them.
constexpr Case kCases[] = {
    {"", ""},
    // precedence and associativity
    {"1+2*3", "7"}, {"2*3/4", "1.5"}, {"8/2/2", "2"}, {"2^3^2", "64"}, {"1-2*-3", "7"},
    {"1+2*-3*2", "-11"},
    // a leading "-" belongs to the number, a later one is an operator
    {"-3^2", "9"}, {"2*-3^2", "-18"}, {"2*(-3)^2", "-18"}, {"2*(3-5)", "-4"},
    {"--5", "-5"}, {"5--3", "8"}, {"5+-3", "2"}, {"-5-3", "-8"}, {"-5*-2", "10"},
    {"5/-2", "-2.5"}, {"5-+3", "23"}, {"+5", "5"}, {"5-", "5"}, {"2*", "0"}, {"2^", "1"},
    {"^2", "0"},
    // the canonical right operand decides how many bytes an operation replaces
    {"3+05", "85"}, {"2*.5*4", "14"}, {"1.50", "1.50"}, {"5.0+0", "5"},
    // 13 significant digits
    {"1/3", "0.3333333333333"}, {"2/3", "0.6666666666667"}, {"(1/3)*3", "0.9999999999999"},
    {"100/7", "14.28571428571"}, {"0.1+0.2", "0.3"}, {"2^0.5", "1.414213562373"},
    {"1234567890122.5*1", "1234567890123"}, {"12345678901234", "12345678901234"},
    // exponent forms taken apart by later steps
    {"9999999999999+1", "143"}, {"10^13", "143"}, {"10^15*2", "31"}, {"2*10^15", "175"},
    {"0.00001*1", "-405"}, {"3/168/258", "1.92137320044205"}, {"9^9^9^9", "25.515169444926"},
    // division
    {"0/5", "0"}, {"-0*5", "-0"}, {"5/0", ""}, {"5/0.0000001", ""},
    {"5/0.00000011", "45454545.4545511"},
    // parentheses and bytes outside the grammar
    {"(1+2", "3"}, {"1+2)", "3"}, {"()", ""}, {"(K)", ""}, {"(((2)))", "2"}, {"(1)(2)", "12"},
    {"2(3)", "23"}, {"(2)3", "23"}, {"1,5+2", "17"}, {" 1 + 2 ", "3"}, {"1e5", "15"},
    {"K", ""},
    // "\" turns every later byte into "\"
    {"7\\2+3", "7\\\\\\\\"}, {"1\\2", "1\\\\"},
    // functions
    {"sin(3)+1", "1.14112000806"}, {"sin(0)", "0"}, {"cos(0)", "1"}, {"tg(1)", "1.557407724655"},
    {"ctg(1)", "0.6420926159343"}, {"2*ctg(2)", "-0.9153151087206"}, {"ctg(0)", ""},
    {"ctg(3-3)", ""}, {"sin()5", "5"}, {"SIN(3)", "3"}, {"asin(1)", "0.8414709848079"},
    {"sin(cos(1))", "0.8414709848079"}, {"sin((1+2)*3)", "0.4233600241797"},
    {"2+sin(5)^2", "1.080464235462"},
    // a call that never ends has no value
    {"sin(3", ""}, {"1+tg(", ""},
    // infinite and undefined values leave their first characters
    {"9^999", "1."}, {"(1-3)^0.5", "-1."},
};

void expectAllCases()
{
    for (const Case& c : kCases)
        EXPECT_EQ(EvaluateFormula(c.formula), c.expected) << "formula: " << c.formula;
}

TEST(EvaluateFormula, FollowsTheRewritingRules) { expectAllCases(); }

TEST(EvaluateFormula, ScratchFormGivesTheSameResults)
{
    EvaluatorScratch scratch;
    for (int round = 0; round < 2; ++round)
        for (const Case& c : kCases)
            EXPECT_EQ(EvaluateFormula(c.formula, true, scratch), c.expected) << "formula: " << c.formula;
}

// Well-formed formulas take a quick route over tokens; it must give the byte rules' text.
// Random texts over the formula alphabet reach its edges: negative values, empty and
// unmatched groups, numbers running into groups, exponent forms, infinities.
TEST(EvaluateFormula, QuickRouteGivesWhatTheByteRulesGive)
{
    static constexpr const char* kPieces[] = {
        "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "314", "168", "258", "0.5", "12.25",
        "+", "-", "*", "/", "^", "+", "-", "*", "/", "(", ")", "(", ")", "sin(", "cos(", "tg(", "ctg(",
        "99999", ".", "05",
    };
    std::mt19937 random(2018);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
    std::uniform_int_distribution<int> length(1, 14);
    EvaluatorScratch scratch;
    for (int i = 0; i < 200000; ++i) {
        std::string formula;
        for (int n = length(random); n > 0; --n)
            formula += kPieces[piece(random)];
        const bool radians = i % 7 != 0;
        ASSERT_EQ(EvaluateFormula(formula, radians, scratch), EvaluateFormulaByBytes(formula, radians))
            << "formula: " << formula;
    }

    // Formulas shaped like the library's: nested sums, products, powers and calls of digits.
    static constexpr const char* kOperators[] = {"+", "-", "*", "/", "^", "+", "-", "*"};
    static constexpr const char* kCalls[] = {"sin(", "cos(", "tg(", "ctg("};
    std::uniform_int_distribution<int> choice(0, 9);
    auto expression = [&](auto& self, int depth) -> std::string {
        const int kind = depth > 2 ? 0 : choice(random);
        if (kind <= 3)
            return kPieces[choice(random) % 14];
        if (kind <= 6)
            return self(self, depth + 1) + kOperators[choice(random) % 8] + self(self, depth + 1);
        if (kind <= 8)
            return "(" + self(self, depth + 1) + ")";
        return kCalls[choice(random) % 4] + self(self, depth + 1) + ")";
    };
    for (int i = 0; i < 100000; ++i) {
        const std::string formula = expression(expression, 0);
        ASSERT_EQ(EvaluateFormula(formula, true, scratch), EvaluateFormulaByBytes(formula, true))
            << "formula: " << formula;
    }

    // A "-" in front of operands and negative groups and calls, where the "-" of a value joins
    // the rewriting; failures in one place and exponent forms in another.
    static constexpr const char* kEdges[] = {
        "1/0+10^13", "10^13+1/0", "ctg(0)*10^15", "(1/0)+2^0.5", "(0-2)^2", "1+(0-2)*3", "2*sin(5)^2",
        "1+-3*-2", "1-(0-2)", "-(0-3)", "-(3)^2", "sin(-0)", "-0*5+0", "0*-3/2+1", "1+0*-3*2",
        "2^-1^2", "1*-2^3^2", "(sin(5)*2)", "-sin(1)", "-sin(5)", "1-sin(5)", "(((0-1)))*(0-1)",
    };
    for (const char* formula : kEdges)
        for (const bool radians : {true, false})
            EXPECT_EQ(EvaluateFormula(formula, radians, scratch), EvaluateFormulaByBytes(formula, radians))
                << "formula: " << formula;
    static constexpr const char* kSigned[] = {"+", "-", "*", "/", "^", "*-", "/-", "^-", "+-", "--"};
    auto signedExpression = [&](auto& self, int depth) -> std::string {
        std::string text = choice(random) < 2 ? "-" : "";
        for (int n = 1 + choice(random) % 4, i = 0; i < n; ++i) {
            if (i > 0)
                text += kSigned[choice(random)];
            const int kind = depth > 2 ? 0 : choice(random);
            if (kind <= 6)
                text += kPieces[choice(random) % 14];
            else if (kind <= 8)
                text += "(" + self(self, depth + 1) + ")";
            else
                text += kCalls[choice(random) % 4] + self(self, 3) + ")";
        }
        return text;
    };
    for (int i = 0; i < 100000; ++i) {
        const std::string formula = signedExpression(signedExpression, 0);
        const bool radians = i % 5 != 0;
        ASSERT_EQ(EvaluateFormula(formula, radians, scratch), EvaluateFormulaByBytes(formula, radians))
            << "formula: " << formula;
    }
}

TEST(EvaluateFormula, DegreesUseTheTruncatedPi)
{
    // 30 degrees is 30 * 3.1415926535 / 180 radians, a little less than pi/6
    EXPECT_EQ(EvaluateFormula("sin(30)", false), "0.499999999987");
    EXPECT_EQ(EvaluateFormula("cos(0)", false), "1");
}

TEST(EvaluateFormula, StepsAreReachableOnTheirOwn)
{
    EXPECT_EQ(EvaluateFlat("2+3*4^2"), "50");
    EXPECT_EQ(EvaluateFlat(""), "");
    EXPECT_EQ(EvaluateFlat("1/0"), "");
    EXPECT_EQ(EvaluateParentheses("(1+2)*3x"), "9");
    EXPECT_EQ(EvaluateParentheses("()"), "");
    // the functions step leaves the text of an infinite value for the last pass
    EXPECT_EQ(EvaluateFunctions("9^999"), "1.#INF");
    EXPECT_EQ(EvaluateFunctions("sin(0)+1"), "1");
    EXPECT_EQ(EvaluateFunctions("cos("), "");
}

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
        {1e100, "1e+100"}, {1e-300, "1e-300"}, {5e-324, "4.940656458412e-324"},
        {1.7976931348623157e308, "1.797693134862e+308"},
        // 0.12345678901235 is a little below the written tie: its 17 digits round it down
        {0.12345678901235, "0.1234567890123"}, {0.12345678901245, "0.1234567890125"},
        {std::numeric_limits<double>::infinity(), "1.#INF"},
        {-std::numeric_limits<double>::infinity(), "-1.#INF"},
        {std::numeric_limits<double>::quiet_NaN(), "-1.#IND"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.value), c.text) << "value: " << c.value;
}

// The rule spelled out the slow way: 17 correctly rounded digits, then half up at the 14th.
std::string referenceDigits(double magnitude, int& exponent)
{
    char buffer[64];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 16).ptr;
    std::string digits;
    const char* c = buffer;
    for (; *c != 'e'; ++c)
        if (*c != '.')
            digits += *c;
    *end = '\0';
    exponent = std::atoi(c + 1);
    const bool up = digits[13] >= '5';
    digits.resize(13);
    if (up) {
        int i = 12;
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
            const double tie = static_cast<double>(static_cast<std::int64_t>(mantissas(random) * 1e12) * 10 + 5);
            value = tie * std::pow(10.0, exponents() - 13);
        }
        if (!std::isfinite(value) || value == 0)
            continue;
        int exponent = 0;
        const std::string digits = referenceDigits(value, exponent);
        const std::string text = FormatNumber(value);
        // Compare the digits and the exponent written, ignoring the form.
        const double back = ParseNumber(text);
        char buffer[64];
        auto end = std::to_chars(buffer, buffer + sizeof buffer, back, std::chars_format::scientific, 12).ptr;
        std::string written;
        const char* c = buffer;
        for (; *c != 'e'; ++c)
            if (*c != '.')
                written += *c;
        ASSERT_EQ(written, digits) << "value " << value << " text " << text;
        *end = '\0';
        ASSERT_EQ(std::atoi(c + 1), exponent) << "value " << value;
    }
}

TEST(ParseNumber, ReadsTheLongestLeadingNumber)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1.966270504756e", 1.966270504756}, {"077", 77}, {"3*4", 3}, {".5", 0.5}, {"-", 0},
        {"", 0}, {"1.#INF", 1}, {" \t\r\n-2.5x", -2.5}, {"+7", 7}, {"1e+013", 1e13}, {"2d3", 2000},
        {"2D-3", 0.002}, {"1e", 1}, {"1e+", 1}, {"1.2.3", 1.2}, {"abc", 0}, {"5.", 5},
        {"0.1", 0.1}, {"123456789012345678901234567890", 123456789012345678901234567890.0},
        {"1e999", std::numeric_limits<double>::infinity()}, {"-1e999", -std::numeric_limits<double>::infinity()},
        {"1e-999", 0}, {"4.940656458412e-324", 5e-324},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseNumber(c.text), c.value) << "text: " << c.text;
    EXPECT_TRUE(std::signbit(ParseNumber("-0")));
}

// Switches the process to a locale that writes a decimal comma, for the life of the object.
// Uses an installed one, or compiles de_DE into a temporary directory when the locale
// sources are there.
class CommaLocale {
public:
    CommaLocale()
    {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8", "de_DE"})
            if (activate(name))
                return;
        dir_ = std::filesystem::temp_directory_path() / ("karovi-locale-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        const std::string command = "localedef -i de_DE -f UTF-8 '" + (dir_ / "de_DE.UTF-8").string()
            + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0) {
            ::setenv("LOCPATH", dir_.c_str(), 1);
            activate("de_DE.UTF-8");
        }
    }
    ~CommaLocale()
    {
        std::setlocale(LC_ALL, "C");
        std::locale::global(std::locale::classic());
        if (!dir_.empty()) {
            ::unsetenv("LOCPATH");
            std::error_code ignored;
            std::filesystem::remove_all(dir_, ignored);
        }
    }
    bool active() const { return active_; }

private:
    bool activate(const char* name)
    {
        if (!std::setlocale(LC_ALL, name))
            return false;
        char written[16];
        std::snprintf(written, sizeof written, "%.1f", 1.5);
        active_ = std::string(written) == "1,5";
        if (active_)
            std::locale::global(std::locale(name));
        else
            std::setlocale(LC_ALL, "C");
        return active_;
    }

    std::filesystem::path dir_;
    bool active_ = false;
};

TEST(EvaluateFormula, IgnoresTheProcessLocale)
{
    CommaLocale locale;
    if (!locale.active())
        GTEST_SKIP() << "no locale with a decimal comma is available";
    expectAllCases();
    EXPECT_EQ(FormatNumber(2.5), "2.5");
    EXPECT_EQ(ParseNumber("2.5"), 2.5);
}

}  // namespace
}  // namespace karovi
