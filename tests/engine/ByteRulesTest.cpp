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

TEST(ByteRules, FlatStepTakesPowersThenProductsThenSums)
{
    EXPECT_EQ(EvaluateFlat("2+3*4^2"), "50");
    EXPECT_EQ(EvaluateFlat(""), "");
    EXPECT_EQ(EvaluateFlat("1/0"), "");
    // a dividend of magnitude 1e-7 or less gives "0", whatever the divisor
    EXPECT_EQ(EvaluateFlat("0.0000001/3"), "0");
    EXPECT_EQ(EvaluateFlat("-0.0000001/3+1"), "1");
    // the "e" ends a left operand and the exponent's sign is an operator: "1e+013" is 1 + 13,
    // whose canonical right operand "13" leaves the "3" of "013" behind
    EXPECT_EQ(EvaluateFlat("1e+013"), "143");
    // the "#" ends a number: "1.#INF" reads as 1
    EXPECT_EQ(EvaluateFlat("1.#INF*2"), "2");
}

TEST(ByteRules, ParenthesesStepDropsWhatIsOutsideTheGrammar)
{
    EXPECT_EQ(EvaluateParentheses("(1+2)*3x"), "9");
    EXPECT_EQ(EvaluateParentheses("()"), "");
    // a group's value is finished by its own flat step: "1e+015" is 1 plus the canonical "15",
    // which leaves the "5" of "015" behind
    EXPECT_EQ(EvaluateParentheses("(10^15)*2"), "330");
    // a value's first byte is kept, its others are judged: the "#INF" of "1.#INF" goes
    EXPECT_EQ(EvaluateParentheses("(9^999)"), "1.");
    EXPECT_EQ(EvaluateParentheses("(9^999)*3"), "3");
    EXPECT_EQ(EvaluateParentheses("((1-3)^0.5)5"), "-1.5");
    // from the first "\" on, the other bytes become "\", a group's value too
    EXPECT_EQ(EvaluateParentheses("1\\(2+3)4"), "1\\\\\\\\\\");
}

TEST(ByteRules, FunctionsStepReplacesCallsBeforeTheParentheses)
{
    // the text an infinite value leaves is deleted only by the last pass
    EXPECT_EQ(EvaluateFunctions("9^999"), "1.#INF");
    EXPECT_EQ(EvaluateFunctions("sin(0)+1"), "1");
    EXPECT_EQ(EvaluateFunctions("cos("), "");
    // the argument ends at the first ")": "(1+2" is 3, and "*3)" stays behind
    EXPECT_EQ(EvaluateFunctions("sin((1+2)*3)"), "0.4233600241797");
    // "sin(" is taken before "cos(": the argument of cos( is then a number
    EXPECT_EQ(EvaluateFunctions("cos(sin(0))"), "1");
    // an empty call goes, and the name it hid may make a new one
    EXPECT_EQ(EvaluateFunctions("ssin()in(0)"), "0");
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
