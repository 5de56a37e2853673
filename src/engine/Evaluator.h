#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace karovi {

// The formula evaluator. It rewrites the text step by step: each operation is computed in
// double precision and written back with FormatNumber, so every intermediate result is
// rounded to 13 significant digits and its text form takes part in the later steps. The
// exact characters of the result matter (code ranking reads them), not its numeric value.
//
// The result is empty when the formula cannot be evaluated; otherwise an optional "-",
// digits and dots, and a run of "\" when the formula holds a "\". None of these functions
// keeps state; all are safe to call from several threads at once.

// A formula whose letters have already been replaced. radians=false takes function
// arguments in degrees.
std::string EvaluateFormula(std::string_view formula, bool radians = true);

// Replaces every sin( cos( ctg( tg( call by its value, then evaluates parentheses.
std::string EvaluateFunctions(std::string_view text, bool radians = true);

// Drops bytes outside the grammar, evaluates groups innermost first, then the rest.
std::string EvaluateParentheses(std::string_view text);

// Evaluates a text without parentheses: powers, then products and quotients, then sums.
std::string EvaluateFlat(std::string_view text);

// The text form of every number the evaluator writes: 13 significant digits (halves away
// from zero), plain for decimal exponents -4..12, else "d.ddde+XXX"; "1.#INF", "-1.#IND".
// Independent of the process locale.
std::string FormatNumber(double value);

// The value of the longest leading decimal number of a text (after blanks, tabs, CR, LF;
// exponent markers e E d D), 0 when there is none. Independent of the process locale.
double ParseNumber(std::string_view text);

// Allocation-free forms for the hot paths of plans and searches.

// Longest text FormatNumber writes ("-1.234567890123e-308" and the like).
inline constexpr std::size_t kMaxNumberText = 24;

// Writes FormatNumber(value) to out (room for kMaxNumberText bytes); returns its length.
std::size_t FormatNumberTo(double value, char* out);

// A piece of a well-formed formula on the quick route: a canonical number (kind 'n', its
// value), one of "+-*/^()", or a function name with its "(" ('s' sin, 'c' cos, 'k' ctg, 't' tg).
struct EvaluatorToken {
    char kind;
    double value;
};

// Working storage of the evaluator. Its buffers grow to fit the formulas in use and are
// kept, so that once warmed up an evaluation allocates nothing. One scratch per thread.
class EvaluatorScratch {
public:
    std::string text;     // the text being rewritten; holds the result afterwards
    std::string pass;     // output of a parentheses pass
    std::string group;    // a parenthesised group
    std::string argument; // a function argument
    std::string argumentPass;
    std::vector<std::size_t> opens;  // positions of "(" not yet closed
    std::vector<EvaluatorToken> tokens;
};

// As EvaluateFormula; the result is a view into scratch, valid until its next use.
std::string_view EvaluateFormula(std::string_view formula, bool radians, EvaluatorScratch& scratch);

// Evaluates scratch.text in place (for callers that build the formula there themselves).
std::string_view EvaluateScratchText(EvaluatorScratch& scratch, bool radians = true);

// The rules applied byte by byte, without the quick route that well-formed formulas take.
// Gives the same text as EvaluateFormula; tests and the fuzz target compare the two.
std::string EvaluateFormulaByBytes(std::string_view formula, bool radians = true);

}  // namespace karovi
