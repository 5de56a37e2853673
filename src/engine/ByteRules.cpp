#include "engine/ByteRules.h"

#include "engine/FormulaFunctions.h"
#include "engine/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace karovi {
namespace {

// The bytes the parentheses step keeps, besides "(" and ")".
constexpr std::array<bool, 256> kGrammarBytes = [] {
    std::array<bool, 256> table{};
    for (const char c : std::string_view("0123456789./*+-\\^"))
        table[static_cast<unsigned char>(c)] = true;
    return table;
}();

bool isGrammarByte(char c) { return kGrammarBytes[static_cast<unsigned char>(c)]; }

// The first place where name starts a character of text, read as GBK: a byte from 0x81 to 0xFE
// starts a two-byte character, so a name never begins on that character's second byte.
std::size_t FindAtCharacterStart(std::string_view text, std::string_view name)
{
    for (std::size_t at = text.find(name); at != std::string_view::npos; at = text.find(name, at + 1)) {
        std::size_t start = 0;
        while (start < at) {
            const auto byte = static_cast<unsigned char>(text[start]);
            start += byte >= 0x81 && byte <= 0xFE && start + 1 < text.size() ? 2 : 1;
        }
        if (start == at)
            return at;
    }
    return std::string_view::npos;
}

// One operation of a flat text: the operator at operatorAt, its left operand from operandStart.
//
// The left operand is read from its bytes. The right operand is the number at the start of
// everything after the operator, rewritten in its canonical form and read back from that form:
// it is rounded to 13 digits, and an overflowing one ("1.#INF") reads as 1. The result replaces
// as many bytes from operandStart as the left operand, the operator and that canonical form have
// together, so a right operand whose own bytes are shorter or longer than its canonical form
// leaves bytes behind or swallows some: "3+05" gives "85", "2*.5*4" gives "14".
//
// False for a divisor of magnitude 1e-7 or less.
bool operate(std::string& text, std::size_t operandStart, std::size_t operatorAt)
{
    const std::string_view whole(text);
    const std::string_view left = whole.substr(operandStart, operatorAt - operandStart);
    char canonical[kNumberTextRoom];
    const std::size_t canonicalSize = FormatNumberTo(ParseNumber(whole.substr(operatorAt + 1)), canonical);
    const double a = ParseNumber(left);
    const double b = ParseNumber(std::string_view(canonical, canonicalSize));
    double result = 0.0;
    switch (text[operatorAt]) {
    case '^': result = std::pow(a, b); break;
    case '*': result = a * b; break;
    case '/':
        if (std::fabs(b) <= kSmallestDivisor)
            return false;
        result = std::fabs(a) <= kSmallestDivisor ? 0.0 : a / b;
        break;
    case '+': result = a + b; break;
    default: result = a - b; break;
    }
    char written[kNumberTextRoom];
    const std::size_t writtenSize = FormatNumberTo(result, written);
    const std::size_t span = std::min(left.size() + 1 + canonicalSize, text.size() - operandStart);
    text.replace(operandStart, span, written, writtenSize);
    return true;
}

// The powers pass and the products pass: every operator of the pass, from left to right. Its
// left operand starts after the last operator met that is not one of the pass's: another
// operator, or a "-" past the first byte (a "-" at the first byte belongs to the number).
// After an operation the scan goes on at the start of its result.
template <class IsOperator, class IsOther>
bool operateInOrder(std::string& text, IsOperator isOperator, IsOther isOther)
{
    std::size_t operandStart = 0;
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (isOther(c) || (c == '-' && at > 0)) {
            operandStart = ++at;
        } else if (isOperator(c)) {
            if (!operate(text, operandStart, at))
                return false;
            at = operandStart;
        } else {
            ++at;
        }
    }
    return true;
}

}  // namespace

bool ByteRules::evaluateFlat(std::string& text)
{
    if (text.empty())
        return false;
    // Powers go from left to right ("2^3^2" is 64); a "-" after another operator is an operator
    // itself, so the power takes the magnitude ("2*-3^2" is -18).
    const auto isPower = [](char c) { return c == '^'; };
    const auto isProduct = [](char c) { return c == '*' || c == '/'; };
    const auto isSum = [](char c) { return c == '+'; };
    if (!operateInOrder(text, isPower, [&](char c) { return isSum(c) || isProduct(c); })
        || !operateInOrder(text, isProduct, isSum))
        return false;

    // Sums and differences: "+" anywhere, "-" past the first byte. The left operand is everything
    // before the operator, and the scan starts again at the beginning. An exponent form in a
    // result is taken apart here ("1e+013" is 1 plus 13). Each operation uses up the bytes that
    // follow its result up to its canonical right operand, so the pass ends; the count only makes
    // that a certainty.
    std::size_t operationsLeft = 64 + 8 * text.size();
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (c == '+' || (c == '-' && at > 0)) {
            if (operationsLeft-- == 0)
                return false;
            operate(text, 0, at);
            at = 0;
        } else {
            ++at;
        }
    }
    return true;
}

bool ByteRules::evaluateParentheses(std::string& text)
{
    m_opens.clear();
    bool backslashMet = false;  // from the first "\" on, every byte but "(" and ")" becomes "\"
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (c == '(') {
            m_opens.push_back(at++);
        } else if (c == ')') {
            if (m_opens.empty()) {
                text.erase(at, 1);  // unmatched: dropped
                continue;
            }
            const std::size_t open = m_opens.back();
            m_opens.pop_back();
            m_group.assign(text, open + 1, at - open - 1);
            if (!evaluateFlat(m_group))
                return false;
            text.replace(open, at + 1 - open, m_group);
            // The first byte of the value is taken as it is; the others are judged like any byte,
            // so the "#" and letters of "1.#INF" are deleted and its "1." stays.
            at = open + 1;
        } else if (backslashMet) {
            text[at++] = '\\';
        } else if (isGrammarByte(c)) {
            backslashMet = c == '\\';
            ++at;
        } else {
            text.erase(at, 1);
        }
    }
    // "(" left open are dropped, the last one first.
    for (; !m_opens.empty(); m_opens.pop_back())
        text.erase(m_opens.back(), 1);
    return evaluateFlat(text);
}

bool ByteRules::evaluateFunctions(std::string& text, bool radians)
{
    for (const FormulaFunction& function : kFormulaFunctions) {
        // Every search starts again at the beginning of the text; a name inside a longer word
        // still counts ("asin(1)" is "a" and the sine of 1).
        for (std::size_t nameAt; (nameAt = FindAtCharacterStart(text, function.name)) != std::string::npos;) {
            const std::size_t argumentAt = nameAt + function.name.size();
            // The argument ends at the first ")", even past a "(" of its own.
            const std::size_t closeAt = text.find(')', argumentAt);
            if (closeAt == std::string::npos)
                return false;  // a call that never ends has no value
            if (closeAt == argumentAt) {
                text.erase(closeAt, 1);
                text.erase(nameAt, function.name.size());
                continue;
            }
            m_argument.assign(text, argumentAt, closeAt - argumentAt);
            if (!evaluateParentheses(m_argument))
                return false;
            const double value = FunctionValue(function, ParseNumber(m_argument), radians);
            if (!std::isfinite(value))
                return false;
            char written[kNumberTextRoom];
            text.replace(nameAt, closeAt + 1 - nameAt, written, FormatNumberTo(value, written));
        }
    }
    return evaluateParentheses(text);
}

void ByteRules::evaluateFormula(std::string& text, bool radians)
{
    if (!evaluateFunctions(text, radians) || !evaluateParentheses(text))
        text.clear();
}

std::string EvaluateByByteRules(std::string_view formula, bool radians)
{
    std::string text(formula);
    ByteRules().evaluateFormula(text, radians);
    return text;
}

std::string EvaluateFunctions(std::string_view text, bool radians)
{
    std::string result(text);
    if (!ByteRules().evaluateFunctions(result, radians))
        result.clear();
    return result;
}

std::string EvaluateParentheses(std::string_view text)
{
    std::string result(text);
    if (!ByteRules().evaluateParentheses(result))
        result.clear();
    return result;
}

std::string EvaluateFlat(std::string_view text)
{
    std::string result(text);
    if (!ByteRules::evaluateFlat(result))
        result.clear();
    return result;
}

}  // namespace karovi
