#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace karovi {

// A divisor of this magnitude or less has no quotient; a dividend of it or less gives "0".
inline constexpr double kSmallestDivisor = 1e-7;

// The evaluator's rules applied to the text byte by byte, step by step, as they are stated:
// the reference that the direct route is checked against, and the route for every formula
// the direct route gives up on.
//
// The evaluator is a text rewriter. It finds one operation in the text, computes it in double
// precision, writes the result back with FormatNumber and scans again, so every intermediate
// result is rounded to 13 significant digits, and the text forms of intermediate results (the
// exponent form of large and small values, right operands rewritten in their canonical form)
// take part in the later steps. The exact characters of the result matter, not its value.
//
// Each step works on a text in place and returns false for the empty result, the only error:
// the text is then of no further use.
class ByteRules {
public:
    // The whole evaluation: the functions step, then the parentheses step once more over the
    // finished number, which deletes the "#" and the letters that an infinite or undefined value
    // leaves ("1.#INF" becomes "1."). The text is emptied when the formula has no value.
    void evaluateFormula(std::string& text, bool radians);

    // Replaces every call of sin( cos( ctg( tg( by its value, then evaluates the parentheses.
    bool evaluateFunctions(std::string& text, bool radians);

    // Deletes the bytes outside the grammar, evaluates groups innermost first, then the rest.
    bool evaluateParentheses(std::string& text);

    // Evaluates a text without parentheses: powers, then products and quotients, then sums
    // and differences.
    static bool evaluateFlat(std::string& text);

private:
    // Kept between calls so that their capacity is reused.
    std::string m_argument;
    std::string m_group;
    std::vector<std::size_t> m_opens;  // positions of "(" not closed yet
};

// The evaluation by the byte rules alone (tests and the fuzz target compare the routes).
std::string EvaluateByByteRules(std::string_view formula, bool radians = true);

// The steps on their own; each returns the empty text for the empty result.
std::string EvaluateFunctions(std::string_view text, bool radians = true);
std::string EvaluateParentheses(std::string_view text);
std::string EvaluateFlat(std::string_view text);

}  // namespace karovi
