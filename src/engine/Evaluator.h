#pragma once

#include <string>
#include <string_view>

#include "engine/ByteRules.h"
#include "engine/NumberText.h"

namespace karovi {

// The formula evaluator: turns a formula whose letters have already been replaced by digits and
// constants into the text of a number, or into the empty text when the formula has no value.
// The result is an optional "-", digits and dots, and a run of "\" when the formula holds a
// "\". The exact characters matter (code ranking reads them), not the numeric value; the byte
// rules (ByteRules.h) decide them, and the direct route (DirectRoute.h) gives the same text
// faster for the well-formed formulas that plans and searches evaluate almost always.
//
// Nothing here keeps state between calls; every thread uses its own scratch.

// Working storage: buffers that keep their capacity, so that once warmed up an evaluation
// allocates nothing. One per thread.
struct EvaluatorScratch {
    std::string text;  // the text of the last result, or the formula for EvaluateScratchText
    ByteRules byteRules;
};

// radians=false takes the arguments of sin( cos( tg( ctg( in degrees.
std::string EvaluateFormula(std::string_view formula, bool radians = true);

// As above; the result is a view into scratch, valid until its next use.
std::string_view EvaluateFormula(std::string_view formula, bool radians, EvaluatorScratch& scratch);

// Evaluates scratch.text in place, for callers that build the formula there themselves.
std::string_view EvaluateScratchText(EvaluatorScratch& scratch, bool radians = true);

}  // namespace karovi
