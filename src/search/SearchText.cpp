/*
 * Turns search figures into the texts the search windows show: a hit rate rounded to two decimals,
 * its shortest decimal form, the acceptance test against a threshold, the zero-padded i/count
 * progress counter and the blank-joined result lines ending in CRLF.
 */
#include "search/SearchText.h"

#include <charconv>
#include <cmath>

namespace karovi {

std::optional<double> SearchAccuracy(int hits, int misses)
{
    // With no decided plans there is no rate, rather than a division by zero; a negative total is
    // treated the same way.
    if (hits + misses <= 0)
        return std::nullopt;
    const double accuracy = static_cast<double>(hits) / (hits + misses) * 100.0;
    // Two decimals, halves up; the small bias keeps values such as 14.375 from falling
    // just below the half through binary rounding.
    const double y = accuracy * 100.0 + 1e-12;
    double whole = std::floor(y);
    // 14.375 percent gives y = 1437.5 plus the bias, whole = 1437 and a fraction of 0.5, so whole
    // becomes 1438 and the result is 14.38.
    if (y - whole >= 0.5)
        whole += 1.0;
    return whole / 100.0;
}

std::string AccuracyText(double accuracy)
{
    char buffer[40];
    // General format with 13 significant digits drops trailing zeros, so 100.0 prints as 100; a
    // failed conversion gives an empty text.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, accuracy, std::chars_format::general, 13);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

// The tolerance lets a rate a hair under the threshold pass: 59.99999995 against 60 is accepted.
bool AccuracyAccepted(double accuracy, int threshold) { return accuracy - threshold >= -1e-7; }

std::string ProgressCounterText(int formula, std::string_view formulaCountText)
{
    std::string padded = "0000" + std::to_string(formula);
    const std::size_t width = formulaCountText.size();
    // Formula 7 with the count text "1000": "00007" keeps its last four characters, giving
    // "0007/1000".
    if (width < padded.size())
        padded.erase(0, padded.size() - width);
    std::string text = std::move(padded);
    text += '/';
    text += formulaCountText;
    return text;
}

std::string SearchResultLine(const SearchResult& result)
{
    std::string line;
    line.reserve(result.formula.size() + result.periodsText.size() + result.codesText.size() +
                 result.accuracy.size() + 5);
    line += result.formula;
    line += ' ';
    line += result.periodsText;
    line += ' ';
    line += result.codesText;
    line += ' ';
    line += result.accuracy;
    line += "\r\n";
    return line;
}

std::string SearchResultsText(const SearchResults& results)
{
    std::string text;
    for (const SearchResult& result : results)
        text += SearchResultLine(result);
    return text;
}

}  // namespace karovi
