#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace karovi {

// Cutting and rewriting of UTF-8 texts. Positions are 1-based byte positions (for the ASCII
// texts the program cuts they are character positions too); a search never starts inside
// a multi-byte character. "Regardless of case" folds the ASCII letters only. A start
// position of 0 or below means the first character.

// Removes blanks (" " and the full-width blank U+3000) at both ends; TAB, CR and LF stay.
std::string TrimBlanks(std::string_view text);

// Whether the text starts with the prefix, regardless of case ("HTTPS://" starts with "https://").
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

// The items of a text split at a separator: the text before each separator is an item
// (empty ones included), the text after the last one only when it is not empty; the empty
// text gives no items.
std::vector<std::string> SplitItems(std::string_view text, std::string_view separator);

// The text strictly between the first startMarker at or after startPosition and the first
// endMarker after it; "" when either is missing. Every "#引号" in the two markers stands
// for a double quote.
std::string TextBetween(std::string_view text, std::string_view startMarker, std::string_view endMarker,
                        int startPosition = 0, bool caseInsensitive = false);

// Empties items, then adds prefix + (the text between each startMarker and the next
// endMarker, trimmed of blanks) + suffix, skipping empty items, and returns the number of
// items. The markers are found regardless of case unless caseSensitive; maxLength, when not
// 0, keeps only items shorter than it (bytes); keepStartMarker/keepEndMarker put the markers
// back around an item. Empty markers find nothing.
int AllTextsBetween(std::string_view text, std::string_view startMarker, std::string_view endMarker,
                    std::vector<std::string>& items, bool caseSensitive = false, int maxLength = 0,
                    std::string_view prefix = {}, std::string_view suffix = {},
                    bool keepStartMarker = false, bool keepEndMarker = false, int startPosition = 0);

// One find-and-replace pair of ReplaceMany.
struct ReplacePair {
    std::string_view find;
    std::string_view replacement;
};

// Applies the pairs (up to five) in turn, each on the result of the one before: from
// startPosition on, left to right, non-overlapping, at most count occurrences per pair
// (all when count is absent, none when it is 0), letters compared exactly only when
// caseSensitive. An empty find leaves the text as it is.
// Example: ReplaceMany("1,2,3", {{",", ""}}) == "123".
std::string ReplaceMany(std::string_view text, std::initializer_list<ReplacePair> pairs,
                        std::optional<int> count = std::nullopt, int startPosition = 1,
                        bool caseSensitive = false);

// The address of a page on a site given by its base address as karovi.ini holds it (scheme
// and host, optionally a port): the base without the blanks around it and without a final
// "/", with defaultScheme "://" in front when it names no scheme, then pathAndQuery as
// written; "" when the base is empty.
std::string AddressOnSite(std::string_view baseAddress, std::string_view defaultScheme, std::string_view pathAndQuery);

}  // namespace karovi
