#include "engine/DirectRoute.h"

#include "FormulaCases.h"
#include "FormulaGenerator.h"
#include "engine/ByteRules.h"
#include "engine/CodeRanking.h"
#include "support/EvaluatorRoutes.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace karovi {
namespace {

TEST(DirectRoute, GivesTheHandWorkedTextsOrGivesUp)
{
    for (const test::FormulaCase& c : test::kFormulaCases) {
        std::string result;
        switch (EvaluateDirectly(c.formula, true, result)) {
        case DirectOutcome::Value: EXPECT_EQ(result, c.expected) << "formula: " << c.formula; break;
        case DirectOutcome::Failure: EXPECT_EQ(c.expected, std::string()) << "formula: " << c.formula; break;
        case DirectOutcome::GiveUp: break;
        }
    }
    // the well-formed ones it takes itself
    std::string result;
    for (const char* formula : {"1+2*3", "2^3^2", "-3^2", "2*(-3)^2", "1/3", "sin(3)+1", "2+sin(5)^2", "(1/3)*3"})
        EXPECT_NE(EvaluateDirectly(formula, true, result), DirectOutcome::GiveUp) << "formula: " << formula;
    EXPECT_EQ(EvaluateDirectly("5/0", true, result), DirectOutcome::Failure);
    EXPECT_EQ(EvaluateDirectly("ctg(0)", true, result), DirectOutcome::Failure);
}

// The shipped library with draws put in, as plans and searches evaluate it: the direct route
// gives the byte rules' text, and it takes nearly all of them itself, or the evaluator slows
// down while its digits stay right.
TEST(DirectRoute, TakesTheLibraryFormulasAndGivesTheByteRulesText)
{
    const std::vector<std::string> library = data::GenerateFormulaLibrary(20000);
    std::mt19937 random(20181214);
    std::uniform_int_distribution<int> digit(0, 9);
    std::string text;
    std::string direct;
    long long evaluations = 0;
    long long givenUp = 0;
    for (int draw = 0; draw < 20; ++draw) {
        std::string digits;
        for (int k = 0; k < 5; ++k)
            digits.push_back(static_cast<char>('0' + digit(random)));
        for (const std::string& formula : library) {
            PreparedFormula(formula).substitute(digits, text);
            ++evaluations;
            const std::string reference = EvaluateByByteRules(text);
            switch (EvaluateDirectly(text, true, direct)) {
            case DirectOutcome::Value: ASSERT_EQ(direct, reference) << "formula: " << text; break;
            case DirectOutcome::Failure: ASSERT_EQ(reference, "") << "formula: " << text; break;
            case DirectOutcome::GiveUp: ++givenUp; break;
            }
        }
    }
    EXPECT_LE(givenUp * 1000, evaluations) << givenUp << " of " << evaluations << " given up";
}

// Random texts over the formula alphabet reach the edges of the route: negative values, empty
// and unmatched groups, numbers running into groups, exponent forms, infinities.
TEST(DirectRoute, GivesTheByteRulesTextForRandomFormulas)
{
    static constexpr const char* kPieces[] = {
        "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "314", "168", "258", "0.5", "12.25",
        "0.0001", "9999999999999", "0.3333333333333",
        "+", "-", "*", "/", "^", "+", "-", "*", "/", "(", ")", "(", ")", "sin(", "cos(", "tg(", "ctg(",
        "99999", ".", "05",
    };
    constexpr int kNumbers = 18;  // the first pieces are numbers in their canonical form
    std::mt19937 random(2018);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
    std::uniform_int_distribution<int> length(1, 14);
    for (int i = 0; i < 200000; ++i) {
        std::string formula;
        for (int n = length(random); n > 0; --n)
            formula += kPieces[piece(random)];
        const std::string fault = test::RouteDifference(formula, i % 7 != 0);
        ASSERT_EQ(fault, "");
    }

    // Shaped like the library's: nested sums, products, powers and calls of numbers.
    static constexpr const char* kOperators[] = {"+", "-", "*", "/", "^", "+", "-", "*"};
    static constexpr const char* kCalls[] = {"sin(", "cos(", "tg(", "ctg("};
    std::uniform_int_distribution<int> choice(0, 9);
    std::uniform_int_distribution<int> number(0, kNumbers - 1);
    auto expression = [&](auto& self, int depth) -> std::string {
        const int kind = depth > 2 ? 0 : choice(random);
        if (kind <= 3)
            return kPieces[number(random)];
        if (kind <= 6)
            return self(self, depth + 1) + kOperators[choice(random) % 8] + self(self, depth + 1);
        if (kind <= 8)
            return "(" + self(self, depth + 1) + ")";
        return kCalls[choice(random) % 4] + self(self, depth + 1) + ")";
    };
    for (int i = 0; i < 100000; ++i)
        ASSERT_EQ(test::RouteDifference(expression(expression, 0), true), "");

    // A "-" in front of operands and of negative groups and calls, where the "-" of a value
    // joins the rewriting; failures in one place and exponent forms in another.
    static constexpr const char* kEdges[] = {
        "1/0+10^13", "10^13+1/0", "ctg(0)*10^15", "(1/0)+2^0.5", "(0-2)^2", "1+(0-2)*3", "2*sin(5)^2",
        "1+-3*-2", "1-(0-2)", "-(0-3)", "-(3)^2", "sin(-0)", "-0*5+0", "0*-3/2+1", "1+0*-3*2",
        "2^-1^2", "1*-2^3^2", "(sin(5)*2)", "-sin(1)", "-sin(5)", "1-sin(5)", "(((0-1)))*(0-1)",
        "1+(0-2)*(0-3)", "2*(0*-1)", "-0^-1", "0^-1", "(0-8)^0.5*0", "1/(0-0.0000001)",
    };
    for (const char* formula : kEdges)
        for (const bool radians : {true, false})
            EXPECT_EQ(test::RouteDifference(formula, radians), "");
    static constexpr const char* kSigned[] = {"+", "-", "*", "/", "^", "*-", "/-", "^-", "+-", "--"};
    auto signedExpression = [&](auto& self, int depth) -> std::string {
        std::string text = choice(random) < 2 ? "-" : "";
        for (int n = 1 + choice(random) % 4, i = 0; i < n; ++i) {
            if (i > 0)
                text += kSigned[choice(random)];
            const int kind = depth > 2 ? 0 : choice(random);
            if (kind <= 6)
                text += kPieces[number(random)];
            else if (kind <= 8)
                text += "(" + self(self, depth + 1) + ")";
            else
                text += kCalls[choice(random) % 4] + self(self, 3) + ")";
        }
        return text;
    };
    for (int i = 0; i < 100000; ++i)
        ASSERT_EQ(test::RouteDifference(signedExpression(signedExpression, 0), i % 5 != 0), "");
}

}  // namespace
}  // namespace karovi
