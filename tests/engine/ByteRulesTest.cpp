#include "engine/ByteRules.h"

#include "FormulaCases.h"

#include <gtest/gtest.h>

namespace karovi {
namespace {

TEST(ByteRules, GiveTheHandWorkedTexts)
{
    for (const test::FormulaCase& c : test::kFormulaCases)
        EXPECT_EQ(EvaluateByByteRules(c.formula), c.expected) << "formula: " << c.formula;
}

TEST(ByteRules, KeepNoStateBetweenFormulas)
{
    ByteRules rules;
    for (int round = 0; round < 2; ++round)
        for (const test::FormulaCase& c : test::kFormulaCases) {
            std::string text = c.formula;
            rules.evaluateFormula(text, true);
            EXPECT_EQ(text, c.expected) << "formula: " << c.formula;
        }
}

// The steps on their own, each with a text it is given inside a whole evaluation.
TEST(ByteRules, StepsAreReachableOnTheirOwn)
{
    enum class Step { Flat, Parentheses, Functions };
    const struct {
        Step step;
        const char* text;
        const char* expected;
    } cases[] = {
        // flat: powers, then products and quotients, then sums
        {Step::Flat, "2+3*4^2", "50"},
        {Step::Flat, "", ""},
        {Step::Flat, "1/0", ""},
        // a dividend of magnitude 1e-7 or less gives "0", whatever the divisor
        {Step::Flat, "0.0000001/3", "0"},
        {Step::Flat, "-0.0000001/3+1", "1"},
        // the "e" ends a left operand and the exponent's sign is an operator: "1e+013" is 1 + 13,
        // whose canonical right operand "13" leaves the "3" of "013" behind
        {Step::Flat, "1e+013", "143"},
        // the "#" ends a number: "1.#INF" reads as 1
        {Step::Flat, "1.#INF*2", "2"},

        // parentheses: bytes outside the grammar go
        {Step::Parentheses, "(1+2)*3x", "9"},
        {Step::Parentheses, "()", ""},
        // a group's value is finished by its own flat step: "1e+015" is 1 plus the canonical
        // "15", which leaves the "5" of "015" behind
        {Step::Parentheses, "(10^15)*2", "330"},
        // a value's first byte is kept, its others are judged: the "#INF" of "1.#INF" goes
        {Step::Parentheses, "(9^999)", "1."},
        {Step::Parentheses, "(9^999)*3", "3"},
        {Step::Parentheses, "((1-3)^0.5)5", "-1.5"},
        // from the first "\" on, the other bytes become "\", a group's value too
        {Step::Parentheses, "1\\(2+3)4", "1\\\\\\\\\\"},

        // functions: calls are replaced before the parentheses; the text an infinite value
        // leaves is deleted only by the last pass
        {Step::Functions, "9^999", "1.#INF"},
        {Step::Functions, "sin(0)+1", "1"},
        {Step::Functions, "cos(", ""},
        // the argument ends at the first ")": "(1+2" is 3, and "*3)" stays behind
        {Step::Functions, "sin((1+2)*3)", "0.4233600241797"},
        // "sin(" is taken before "cos(": the argument of cos( is then a number
        {Step::Functions, "cos(sin(0))", "1"},
        // an empty call goes, and the name it hid may make a new one
        {Step::Functions, "ssin()in(0)", "0"},
    };
    for (const auto& c : cases) {
        const std::string result = c.step == Step::Flat ? EvaluateFlat(c.text)
            : c.step == Step::Parentheses                ? EvaluateParentheses(c.text)
                                                         : EvaluateFunctions(c.text);
        EXPECT_EQ(result, c.expected) << "text: " << c.text;
    }
}

TEST(ByteRules, DegreesUseThePiOfTenPlaces)
{
    // 30 degrees is 30 * 3.1415926535 / 180 radians, a little less than pi/6
    EXPECT_EQ(EvaluateByByteRules("sin(30)", false), "0.499999999987");
    EXPECT_EQ(EvaluateByByteRules("cos(0)", false), "1");
    EXPECT_EQ(EvaluateByByteRules("ctg(0)", false), "");
}

}  // namespace
}  // namespace karovi
