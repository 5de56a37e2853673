/*
 * Turns a formula and a base draw's digits into a code ranking. The letters are replaced by base
 * digits or constant texts, the text is evaluated in radians in a scratch buffer, and the result's
 * distinct characters, followed by the digits it lacks, form the ranking; its first codeCount
 * characters are the code set. CodeRanking substitutes in one pass on each call, while
 * PreparedFormula splits a formula once into literal runs and digit letters so that RankCodes only
 * copies. The label helpers test whether a code set occurs as a contiguous piece of a fixed digit
 * group.
 */
#include "engine/CodeRanking.h"

#include <algorithm>
#include <array>

namespace karovi {
namespace {

constexpr std::string_view kAllDigits = "0123456789";
constexpr std::string_view kBig = "56789";
constexpr std::string_view kSmall = "01234";
constexpr std::string_view kOdd = "13579";
constexpr std::string_view kEven = "02468";
constexpr std::string_view kBigLabel = "大";
constexpr std::string_view kSmallLabel = "小";
constexpr std::string_view kOddLabel = "单";
constexpr std::string_view kEvenLabel = "双";

// Which base digit a letter stands for (0..4), -1 for a constant letter, -2 for no letter.
int letterDigit(char c)
{
    if (c >= 'A' && c <= 'E')
        return c - 'A';
    // "G" gives 1, just as "B" does.
    if (c >= 'F' && c <= 'J')
        return c - 'F';  // the same draw's digits again
    if (c == 'L' || c == 'M' || c == 'N' || c == 'P')
        return -1;
    return -2;
}

std::string_view letterConstant(char c)
{
    switch (c) {
    case 'L': return "314";
    case 'M': return "168";
    case 'N': return "258";
    case 'P': return "*";
    default: return {};
    }
}

void appendBaseDigit(std::string& out, std::string_view baseDigits, int digit)
{
    // The unsigned cast drops a letter whose digit lies past the end of a short base text: digit 3
    // with base "12" appends nothing.
    if (static_cast<std::size_t>(digit) < baseDigits.size())
        out.push_back(baseDigits[digit]);
}

// No replacement text holds a letter, so one pass from left to right gives what replacing
// each letter in turn over the whole text gives.
void substituteLetters(std::string_view formula, std::string_view baseDigits, std::string& out)
{
    out.clear();
    for (const char c : formula) {
        const int digit = letterDigit(c);
        if (digit >= 0)
            appendBaseDigit(out, baseDigits, digit);
        else if (digit == -1)
            out += letterConstant(c);
        else
            out.push_back(c);
    }
}

EvaluatorScratch& threadScratch()
{
    // Each thread has its own scratch, so concurrent calls share no buffers, and its capacity is
    // reused from call to call.
    thread_local EvaluatorScratch scratch;
    return scratch;
}

// Any text at all: the general rule, byte by byte.
CodeRank rankAnyResult(std::string_view evaluated, int codeCount)
{
    CodeRank rank;
    std::array<bool, 256> seen{};
    // Marked in advance, so take never adds them to the ranking.
    seen[static_cast<unsigned char>('.')] = true;  // dots and minus signs are removed
    seen[static_cast<unsigned char>('-')] = true;
    auto take = [&](char c) {
        bool& was = seen[static_cast<unsigned char>(c)];
        if (was)
            return;
        was = true;
        // An evaluator result holds digits, dots, a leading "-" and "\" only, so the
        // capacity is never reached.
        if (rank.size < CodeRank::kCapacity)
            rank.chars[rank.size++] = c;
    };
    for (const char c : evaluated)
        take(c);
    for (const char c : kAllDigits)
        take(c);
    // The code set cannot be longer than the ranking: codeCount 15 against 11 characters gives 11,
    // and a negative count gives 0.
    rank.codeSize = static_cast<std::uint8_t>(std::clamp(codeCount, 0, static_cast<int>(rank.size)));
    return rank;
}

CodeRankingResult toResult(const CodeRank& rank)
{
    return {std::string(rank.ranking()), std::string(rank.codeSet())};
}

}  // namespace

std::uint16_t CodeRank::digitMask() const
{
    std::uint16_t mask = 0;
    for (const char c : codeSet())
        if (c >= '0' && c <= '9')
            mask |= static_cast<std::uint16_t>(1u << (c - '0'));
    return mask;
}

CodeRank RankResult(std::string_view evaluated, int codeCount)
{
    CodeRank rank;
    // Results hold digits, dots, a leading "-" and "\": ranked with a mask of the digits.
    unsigned seen = 0;  // bits 0-9: digits, bit 10: "\"
    for (const char c : evaluated) {
        // A bit per character removes repeats: "3.14" yields "314", and the digits it lacks then
        // add "0256789", giving "3140256789".
        unsigned bit = 0;
        if (c >= '0' && c <= '9')
            bit = 1u << (c - '0');
        else if (c == '\\')
            bit = 1u << 10;
        else if (c == '.' || c == '-')
            continue;
        else
            return rankAnyResult(evaluated, codeCount);
        if (!(seen & bit)) {
            seen |= bit;
            rank.chars[rank.size++] = c;
        }
    }
    for (int d = 0; d < 10; ++d)
        if (!(seen & (1u << d)))
            rank.chars[rank.size++] = static_cast<char>('0' + d);
    rank.codeSize = static_cast<std::uint8_t>(std::clamp(codeCount, 0, static_cast<int>(rank.size)));
    return rank;
}

PreparedFormula::PreparedFormula(std::string_view formula) : m_formula(formula)
{
    auto literal = [&](std::string_view text) {
        if (text.empty())
            return;
        // A new literal piece starts only at the beginning or after a digit letter, so
        // neighbouring literals merge: "L+A" gives one piece "314+" and then the digit piece 0.
        if (m_pieces.empty() || m_pieces.back().digit >= 0)
            m_pieces.push_back({static_cast<std::uint32_t>(m_literals.size()), 0, -1});
        m_literals += text;
        m_pieces.back().size += static_cast<std::uint32_t>(text.size());
    };
    for (const char c : formula) {
        const int digit = letterDigit(c);
        if (digit >= 0)
            m_pieces.push_back({0, 0, digit});
        else if (digit == -1)
            literal(letterConstant(c));
        else
            literal(std::string_view(&c, 1));
    }
}

void PreparedFormula::substitute(std::string_view baseDigits, std::string& out) const
{
    out.clear();
    for (const Piece& piece : m_pieces) {
        if (piece.digit >= 0)
            appendBaseDigit(out, baseDigits, piece.digit);
        else
            out.append(m_literals, piece.begin, piece.size);
    }
}

CodeRank RankCodes(const PreparedFormula& formula, std::string_view baseDigits, int codeCount,
                   EvaluatorScratch& scratch)
{
    // Only the first five characters count as base digits. With a shorter text, appendBaseDigit
    // drops the letters it lacks.
    formula.substitute(baseDigits.substr(0, 5), scratch.text);
    return RankResult(EvaluateScratchText(scratch, true), codeCount);
}

CodeRankingResult CodeRanking(std::string_view formula, std::string_view baseDigits, int codeCount)
{
    EvaluatorScratch& scratch = threadScratch();
    // Takes the same steps as RankCodes but substitutes without preparation and copies the result
    // into strings.
    substituteLetters(formula, baseDigits.substr(0, 5), scratch.text);
    return toResult(RankResult(EvaluateScratchText(scratch, true), codeCount));
}

std::string DigitsOfMask(std::uint16_t mask)
{
    std::string digits;
    for (int d = 0; d < 10; ++d)
        if (mask & (1u << d))
            digits.push_back(static_cast<char>('0' + d));
    return digits;
}

std::string SortedDigitSet(std::string_view codeSet)
{
    std::uint16_t mask = 0;
    for (const char c : codeSet)
        if (c >= '0' && c <= '9')
            mask |= static_cast<std::uint16_t>(1u << (c - '0'));
    return DigitsOfMask(mask);
}

// The empty set (码数 0) is a piece of every text.
std::string_view SizeLabel(std::string_view codeSet)
{
    // The set must occur as a contiguous piece: "78" lies inside "56789" and gives "大", while "57"
    // does not and gives "小".
    return kBig.find(codeSet) != std::string_view::npos ? kBigLabel : kSmallLabel;
}

std::string_view ParityLabel(std::string_view codeSet)
{
    return kOdd.find(codeSet) != std::string_view::npos ? kOddLabel : kEvenLabel;
}

std::string_view LabelDigits(std::string_view label)
{
    if (label == kBigLabel)
        return kBig;
    if (label == kSmallLabel)
        return kSmall;
    if (label == kOddLabel)
        return kOdd;
    if (label == kEvenLabel)
        return kEven;
    // An unknown label gives the empty view.
    return {};
}

}  // namespace karovi
