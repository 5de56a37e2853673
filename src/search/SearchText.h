#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace karovi {

// Hit rate of a formula in percent, rounded to two decimals with halves rounded up;
// no value when no plan was decided.
std::optional<double> SearchAccuracy(int hits, int misses);

// The accuracy as a result line shows it: at most 13 significant digits, no trailing zeros
// (100, 62.5, 66.67, 0.63).
std::string AccuracyText(double accuracy);

// A formula is accepted when its accuracy reaches the threshold (equality passes).
bool AccuracyAccepted(double accuracy, int threshold);

// The progress counter of the search window: formula i zero-padded to the length of the
// 公式数 text (at most four zeros in front), "/", the 公式数 text.
std::string ProgressCounterText(int formula, std::string_view formulaCountText);

// One accepted formula of a search.
struct SearchResult {
    std::string formula;
    std::string periodsText;  // text of the play's 期数 combo when the search started
    std::string codesText;    // text of its 码数 combo
    std::string accuracy;     // AccuracyText of its rounded accuracy

    bool operator==(const SearchResult&) const = default;
};

using SearchResults = std::vector<SearchResult>;

// The result line: formula, 期数, 码数 and accuracy joined by blanks, ending in "\r\n".
std::string SearchResultLine(const SearchResult& result);
// All lines, in library order.
std::string SearchResultsText(const SearchResults& results);

}  // namespace karovi
