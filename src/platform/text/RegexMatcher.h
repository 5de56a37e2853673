#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace karovi {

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
    // Replaces the results of any earlier call. When quotePlaceholder is true, every
    // "#引号" in the pattern stands for one double quote. True when the pattern compiled
    // and the search ran (also when it found nothing); false for a malformed pattern.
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

private:
    // Text of span j (0: the whole match) of match i.
    std::string SpanText(int i, int j, int* position) const;

    struct Match {
        // Byte offsets [start, end) of the whole match and of each group; a group that did
        // not take part holds npos twice.
        std::vector<std::size_t> spans;
    };

    std::string m_pattern;
    std::string m_subject;
    std::vector<Match> m_matches;
    int m_groupCount = 0;
    bool m_executed = false;
};

}  // namespace karovi
