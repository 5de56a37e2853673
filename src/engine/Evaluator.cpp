#include "engine/Evaluator.h"

namespace karovi {

std::string EvaluateFormula(std::string_view, bool) { return {}; }
std::string EvaluateFunctions(std::string_view, bool) { return {}; }
std::string EvaluateParentheses(std::string_view) { return {}; }
std::string EvaluateFlat(std::string_view) { return {}; }
std::string FormatNumber(double) { return "0"; }
double ParseNumber(std::string_view) { return 0; }
std::size_t FormatNumberTo(double, char* out) { out[0] = '0'; return 1; }
EvaluatorScratch::EvaluatorScratch() = default;
std::string_view EvaluateFormula(std::string_view, bool, EvaluatorScratch&) { return {}; }

}  // namespace karovi
