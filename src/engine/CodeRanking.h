#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Evaluator.h"

namespace karovi {

// Code ranking: the step every plan and every search shares. The formula's letters take the
// base draw's digits (A-E and F-J both stand for digits 1-5 of the same draw) and the
// constants L "314", M "168", N "258", P "*"; the text is evaluated (radians), "." and "-"
// are removed, "0123456789" is appended, and the distinct characters in order of first
// appearance form the ranking. The first codeCount characters form the code set.

struct CodeRankingResult {
    std::string ranking;
    std::string codeSet;

    bool operator==(const CodeRankingResult&) const = default;
};

// baseDigits: the base draw's digits text; digit k is character k (1..5), a missing one
// stands for the empty text (a base draw outside the list has an empty text).
CodeRankingResult CodeRanking(std::string_view formula, std::string_view baseDigits, int codeCount);

// The digits "0"-"9" that occur in a code set, ascending (定位 plays).
std::string SortedDigitSet(std::string_view codeSet);

// Single-position 大小 / 单双 label: "大" when the whole set is a piece of "56789", else "小";
// "单" when it is a piece of "13579", else "双".
std::string_view SizeLabel(std::string_view codeSet);
std::string_view ParityLabel(std::string_view codeSet);

// The digit group a label hits with: "56789", "01234", "13579" or "02468".
std::string_view LabelDigits(std::string_view label);

// ---- Allocation-free path for searches ----

// A ranking held inline: the evaluator's cleaned result holds only digits and "\", so a
// ranking has at most eleven characters.
struct CodeRank {
    static constexpr int kCapacity = 16;
    char chars[kCapacity] = {};
    std::uint8_t size = 0;      // characters in the ranking
    std::uint8_t codeSize = 0;  // characters in the code set (a prefix of the ranking)

    std::string_view ranking() const { return {chars, size}; }
    std::string_view codeSet() const { return {chars, codeSize}; }
    // Bit d set when digit d is in the code set; SortedDigitSet as a mask.
    std::uint16_t digitMask() const;
};

// A formula prepared once for many draws: its letters are found up front, so that each
// ranking only copies pieces and digits.
class PreparedFormula {
public:
    PreparedFormula() = default;
    explicit PreparedFormula(std::string_view formula);

    const std::string& formula() const { return m_formula; }
    // Writes the formula with the base draw's digits and the constants in place of its letters.
    void substitute(std::string_view baseDigits, std::string& out) const;

private:
    // A literal run of the formula (digit < 0) or a letter that stands for a base digit.
    struct Piece {
        std::uint32_t begin = 0;
        std::uint32_t size = 0;
        int digit = -1;
    };
    std::string m_formula;
    std::string m_literals;  // the formula with the constants in place, without digit letters
    std::vector<Piece> m_pieces;
};

// Ranks one prepared formula against one base draw without heap allocation (once scratch has
// warmed up). Gives exactly what CodeRanking gives.
CodeRank RankCodes(const PreparedFormula& formula, std::string_view baseDigits, int codeCount,
                   EvaluatorScratch& scratch);

// Ranking of an evaluator result (after letter substitution and evaluation).
CodeRank RankResult(std::string_view evaluated, int codeCount);

// The digits of a mask, ascending.
std::string DigitsOfMask(std::uint16_t mask);

}  // namespace karovi
