#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace karovi {

// How a search ended: at the end of the subject, or stopped by its budget.
enum class RegexSearchEnd { Whole, OutOfTime, Cancelled };

// What one search may spend. A match attempt that runs past the match or depth limit at a
// place of the subject finds nothing there, and the search goes on from the next character.
// A search still running at the deadline, or once cancel becomes true, stops where it is.
struct RegexBudget {
    // PCRE2's own defaults: steps of one match attempt, and how deep its backtracking nests
    // (where a pattern runs without JIT; JIT code has its stack of at most 4 MiB instead).
    std::uint32_t matchLimit = 10'000'000;
    std::uint32_t depthLimit = 10'000'000;
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
    const std::atomic<bool>* cancel = nullptr;
};

// One regular expression run over one text (PCRE2, UTF-8 mode). Match and group numbers
// are 1-based. Nothing throws: a bad pattern, a failed match or a number out of range
// reads as false, 0 or "". Make one object per use; it is not shared between threads.
//
// The pattern language is Perl's. With the defaults letters match regardless of case,
// "^"/"$" match at line starts and ends, every non-overlapping match is collected, "."
// matches any character except "\n", and "\w" means [A-Za-z0-9_]. Subjects that are not
// valid UTF-8 (a GBK page before conversion) are matched too; invalid bytes match nothing.
class RegexMatcher {
public:
    // What the following Executes may spend; without a call, the defaults of RegexBudget.
    void SetBudget(const RegexBudget& budget) { m_budget = budget; }

    // Replaces the results of any earlier call. When quotePlaceholder is true, every
    // "#引号" in the pattern stands for one double quote. True when the pattern compiled
    // and the search ran (also when it found nothing, or was stopped by its budget: the
    // matches found before the stop are kept); false for a malformed pattern.
    bool Execute(std::string_view pattern, std::string_view subject, bool caseSensitive = false,
                 bool multiline = true, bool global = true, bool quotePlaceholder = false);

    // The pattern of the last Execute, after the placeholder replacement; "" before.
    std::string GetPattern() const;

    // The subject with the matches found replaced by replacement, in which $1..$99 stand
    // for groups, $& for the match, $` and $' for the text before and after it, $$ for "$".
    // "" when Execute has not succeeded.
    std::string Replace(std::string_view replacement) const;

    // Number of matches found; 0 before Execute or after a failed one.
    int GetMatchCount() const;

    // Text of match i; "" when there is no match i. position, when given, receives the
    // 0-based byte offset of the match in the subject (-1 when there is none).
    std::string GetMatchText(int i, int* position = nullptr) const;

    // Text of group j of match i; "" when there is no such match or group, or the group took
    // no part in the match. position as above.
    std::string GetSubMatchText(int i, int j, int* position = nullptr) const;

    // Number of capturing groups of the pattern when there is at least one match, else 0.
    int GetSubMatchCount() const;

    // How the search of the last Execute ended; Whole before any.
    RegexSearchEnd GetSearchEnd() const { return m_searchEnd; }

private:
    // Text of span j (0: the whole match) of match i.
    std::string SpanText(int i, int j, int* position) const;

    struct Match {
        // Byte offsets [start, end) of the whole match and of each group; a group that did
        // not take part holds npos twice.
        std::vector<std::size_t> spans;
    };

    RegexBudget m_budget;
    RegexSearchEnd m_searchEnd = RegexSearchEnd::Whole;
    std::string m_pattern;
    std::string m_subject;
    std::vector<Match> m_matches;
    int m_groupCount = 0;
    bool m_executed = false;
};

}  // namespace karovi
