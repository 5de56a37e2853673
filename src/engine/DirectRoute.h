#pragma once

#include <string>
#include <string_view>

namespace karovi {

// The direct route: the fast way through the evaluator's rules for well-formed formulas
// (numbers in their canonical form, the operators, parentheses that match, calls of the four
// functions), which is what plans and searches evaluate almost always. It reads the formula
// once, computing each operation in the order the byte rules do it and rounding each result
// to the value of its 13-digit text, and gives the byte rules' text. Where the bytes could
// behave otherwise it gives up, and the byte rules decide.
enum class DirectOutcome {
    Value,    // result holds the text of the value
    Failure,  // the formula has no value: the result is the empty text
    GiveUp,   // only the byte rules can say; result is left as it was
};

// result may be the string formula views: the formula is read before result is written.
DirectOutcome EvaluateDirectly(std::string_view formula, bool radians, std::string& result);

}  // namespace karovi
