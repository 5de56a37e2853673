/*
 * Tries the direct route first and falls back to the byte rules, which work in place on
 * scratch.text. Each result is a view into that scratch; the overload without a scratch copies it
 * out of a per-thread one.
 */
#include "engine/Evaluator.h"

#include "engine/DirectRoute.h"

namespace karovi {

std::string_view EvaluateFormula(std::string_view formula, bool radians, EvaluatorScratch& scratch)
{
    if (EvaluateDirectly(formula, radians, scratch.text) != DirectOutcome::GiveUp)
        return scratch.text;
    // The copy is skipped only when the formula views exactly scratch.text, as EvaluateScratchText
    // passes it.
    if (formula.data() != scratch.text.data() || formula.size() != scratch.text.size())
        scratch.text.assign(formula);  // a view into the text itself is copied safely too
    scratch.byteRules.evaluateFormula(scratch.text, radians);
    return scratch.text;
}

std::string_view EvaluateScratchText(EvaluatorScratch& scratch, bool radians)
{
    return EvaluateFormula(scratch.text, radians, scratch);
}

std::string EvaluateFormula(std::string_view formula, bool radians)
{
    thread_local EvaluatorScratch scratch;
    return std::string(EvaluateFormula(formula, radians, scratch));
}

}  // namespace karovi
