// Runs the evaluator and the code ranking on arbitrary bytes. Besides crashes, hangs and
// sanitizer reports it stops on a result outside the evaluator's promised form.

#include "engine/CodeRanking.h"
#include "engine/Evaluator.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

namespace {

// Empty, or an optional "-", digits and dots, then only "\".
bool isNumberText(std::string_view text)
{
    std::size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
    while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.'))
        ++i;
    while (i < text.size() && text[i] == '\\')
        ++i;
    return i == text.size();
}

void fail(const char* what, std::string_view input, std::string_view result)
{
    std::fprintf(stderr, "%s\ninput: %.*s\nresult: %.*s\n", what, static_cast<int>(input.size()), input.data(),
                 static_cast<int>(result.size()), result.data());
    std::abort();
}

// The result has the promised form and is the same on every route.
void checkEvaluation(std::string_view input, bool radians)
{
    using namespace karovi;
    const std::string result = EvaluateFormula(input, radians);
    if (!isNumberText(result))
        fail("result is no number text", input, result);
    static EvaluatorScratch scratch;
    if (EvaluateFormula(input, radians, scratch) != result)
        fail("scratch form differs", input, result);
    if (EvaluateFormulaByBytes(input, radians) != result)
        fail("quick route differs from the byte rules", input, result);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace karovi;
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    for (const bool radians : {true, false})
        checkEvaluation(input, radians);

    // The same bytes read as pieces of well-formed formulas, which take the quick route.
    static constexpr const char* kPieces[] = {
        "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "314", "168", "258", "0.5", "+", "-",
        "*", "/", "^", "(", ")", "sin(", "cos(", "tg(", "ctg(", "99999", "0.0001", "1.5",
    };
    std::string formula;
    for (const std::uint8_t byte : input)
        formula += kPieces[byte % std::size(kPieces)];
    for (const bool radians : {true, false})
        checkEvaluation(formula, radians);

    // The input as a formula with letters, ranked against a fixed draw and a short one.
    for (const std::string_view draw : {std::string_view("80917"), std::string_view("35")}) {
        const CodeRankingResult ranking = CodeRanking(input, draw, 5);
        if (ranking.ranking.size() < 10 || ranking.ranking.size() > 11)
            fail("ranking is not ten digits and at most a \"\\\"", input, ranking.ranking);
        for (char digit = '0'; digit <= '9'; ++digit)
            if (ranking.ranking.find(digit) == std::string::npos)
                fail("ranking lacks a digit", input, ranking.ranking);
        static EvaluatorScratch scratch;
        const CodeRank rank = RankCodes(PreparedFormula(input), draw, 5, scratch);
        if (rank.ranking() != ranking.ranking || rank.codeSet() != ranking.codeSet)
            fail("prepared formula ranks otherwise", input, rank.ranking());
    }

    // Number texts read back to the value they were written from, to 13 digits.
    const double value = ParseNumber(input);
    const std::string text = FormatNumber(value);
    if (std::isfinite(value) && FormatNumber(ParseNumber(text)) != text)
        fail("number text does not read back", input, text);
    return 0;
}
