#pragma once

// The checks that the evaluator fuzz target runs on every input. The unit tests replay the
// fuzz corpus through them too, so that a build without clang runs them.

#include "engine/ByteRules.h"
#include "engine/CodeRanking.h"
#include "engine/DirectRoute.h"
#include "engine/Evaluator.h"
#include "engine/NumberText.h"

#include <cmath>
#include <iterator>
#include <string>
#include <string_view>

namespace karovi::test {

// Empty, or an optional "-", digits and dots, then only "\".
inline bool IsNumberText(std::string_view text)
{
    std::size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
    while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.'))
        ++i;
    while (i < text.size() && text[i] == '\\')
        ++i;
    return i == text.size();
}

// What is wrong with the evaluation of one formula, or the empty text when nothing is: every
// public call and the direct route (unless it gives up) give the byte rules' text, and that
// text has the promised form.
inline std::string RouteDifference(std::string_view formula, bool radians)
{
    const std::string reference = EvaluateByByteRules(formula, radians);
    const std::string where = std::string(radians ? " (radians)" : " (degrees)") + "\nformula: "
        + std::string(formula) + "\nbyte rules: " + reference;
    if (!IsNumberText(reference))
        return "the byte rules give no number text" + where;
    std::string direct = "unchanged";
    switch (EvaluateDirectly(formula, radians, direct)) {
    case DirectOutcome::Value:
        if (direct != reference)
            return "the direct route differs" + where + "\ndirect route: " + direct;
        break;
    case DirectOutcome::Failure:
        if (!reference.empty())
            return "the direct route fails" + where;
        break;
    case DirectOutcome::GiveUp:
        if (direct != "unchanged")
            return "the direct route gave up and wrote a result" + where;
        break;
    }
    if (const std::string text = EvaluateFormula(formula, radians); text != reference)
        return "EvaluateFormula differs" + where + "\nEvaluateFormula: " + text;
    thread_local EvaluatorScratch scratch;
    if (const std::string_view text = EvaluateFormula(formula, radians, scratch); text != reference)
        return "EvaluateFormula with a scratch differs" + where + "\nwith a scratch: " + std::string(text);
    scratch.text.assign(formula);
    if (const std::string_view text = EvaluateScratchText(scratch, radians); text != reference)
        return "EvaluateScratchText differs" + where + "\nin place: " + std::string(text);
    return {};
}

// Every check on one input:
// - the input as a formula, in radians and in degrees;
// - its bytes read as pieces of well-formed formulas, the kind the direct route takes;
// - the input as a formula with letters, against a draw and a short draw: substituted and
//   evaluated on every route, and ranked by both code rankings;
// - a number text read back to the value it was written from.
inline std::string CheckEvaluatorInput(std::string_view input)
{
    for (const bool radians : {true, false})
        if (std::string fault = RouteDifference(input, radians); !fault.empty())
            return fault;

    static constexpr const char* kPieces[] = {
        "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "314", "168", "258", "0.5", "+", "-",
        "*", "/", "^", "(", ")", "sin(", "cos(", "tg(", "ctg(", "99999", "0.0001", "1.5",
        "9999999999999", "0.3333333333333", "-", "*-", "^-",
    };
    std::string pieces;
    for (const char byte : input)
        pieces += kPieces[static_cast<unsigned char>(byte) % std::size(kPieces)];
    for (const bool radians : {true, false})
        if (std::string fault = RouteDifference(pieces, radians); !fault.empty())
            return fault;

    for (const std::string_view draw : {std::string_view("80917"), std::string_view("35")}) {
        const PreparedFormula formula(input);
        std::string substituted;
        formula.substitute(draw, substituted);
        if (std::string fault = RouteDifference(substituted, true); !fault.empty())
            return fault;
        const CodeRankingResult ranking = CodeRanking(input, draw, 5);
        if (ranking.ranking.size() < 10 || ranking.ranking.size() > 11)
            return "the ranking is not ten digits and at most a \"\\\": " + ranking.ranking;
        for (char digit = '0'; digit <= '9'; ++digit)
            if (ranking.ranking.find(digit) == std::string::npos)
                return "the ranking lacks a digit: " + ranking.ranking;
        thread_local EvaluatorScratch scratch;
        const CodeRank rank = RankCodes(formula, draw, 5, scratch);
        if (rank.ranking() != ranking.ranking || rank.codeSet() != ranking.codeSet)
            return "the prepared formula ranks otherwise: " + std::string(rank.ranking());
    }

    const double value = ParseNumber(input);
    const std::string text = FormatNumber(value);
    if (std::isfinite(value) && FormatNumber(ParseNumber(text)) != text)
        return "the number text does not read back: " + text;
    double plain = 0.0;
    if (const char* end = ReadPlainNumber(input.data(), input.data() + input.size(), plain)) {
        const std::string_view read(input.data(), static_cast<std::size_t>(end - input.data()));
        if (FormatNumber(plain) != read)
            return "a plain number is not canonical: " + std::string(read);
    }
    return {};
}

}  // namespace karovi::test
