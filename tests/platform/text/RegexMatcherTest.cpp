/*
 * Drives RegexMatcher through Execute and then reads the results: GetMatchCount and GetMatchText
 * number matches from 1, GetSubMatchText takes a match and a group number, and Replace rewrites
 * the subject last executed. Each Execute replaces the previous results, so a failed compile
 * leaves zero counts and empty texts. SetBudget governs later Execute calls, and GetSearchEnd
 * tells whether a search covered the whole subject or stopped on a deadline or cancel flag.
 */
#include "platform/text/RegexMatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

namespace karovi {
namespace {

// One table row: a pattern run over a subject with the given case setting, and the whole text
// every match should yield.
struct MatchCase {
    const char* name;
    std::string pattern;
    std::string subject;
    bool caseSensitive;
    std::vector<std::string> matches;  // whole matches in order
};

TEST(RegexMatcher, FindsEveryMatchWithTheDefaults)
{
    // The rows pin the defaults: insensitive to case, global, a UTF-8 aware dot, ^ and $ at each
    // line, ASCII-only \w. "a*" on "baaa" finds empty at 0, "aaa" from 1 and empty at the end, 4,
    // so three matches; the empty pattern on two Chinese characters matches at the three character
    // boundaries, never inside a character's bytes.
    const MatchCase cases[] = {
        {"lazy group, letters regardless of case", "A(.*?)C", "abcABC", false, {"abc", "ABC"}},
        {"case-sensitive", "A(.*?)C", "abcABC", true, {"ABC"}},
        {"dot takes a whole Chinese character", "期(.)号", "第期一号期二号", false, {"期一号", "期二号"}},
        {"dot stops at a line feed", "a.b", "a\nb a\rb", false, {"a\rb"}},
        {"caret at line starts", "^x\\d", "x1\nx2\r\nx3", false, {"x1", "x2", "x3"}},
        {"dollar at line ends", "\\d$", "a1\nb2", false, {"1", "2"}},
        {"\\w is ASCII only", "\\w+", "中ab_9文", false, {"ab_9"}},
        {"minus at the start of a class", "[-\\w]+", "utf-8;", false, {"utf-8"}},
        {"empty matches step on", "a*", "baaa", false, {"", "aaa", ""}},
        {"empty pattern on a Chinese text", "", "云南", false, {"", "", ""}},
        {"white space matches itself", "<td>\r\n\t(.*?)</td>", "<td>\r\n\t7</td><td>\n\t8</td>", false, {"<td>\r\n\t7</td>"}},
        {"invalid UTF-8 in the subject matches nothing itself", "\\w+=.+", "a=\xd6\xd0 charset=gbk\xce", false,
         {"charset=gbk"}},
        {"empty subject", "A(.*?)C", "", false, {}},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        RegexMatcher matcher;
        // ASSERT rather than EXPECT: after a failed Execute or a wrong count the per-match reads
        // below would mean nothing.
        ASSERT_TRUE(matcher.Execute(c.pattern, c.subject, c.caseSensitive));
        ASSERT_EQ(matcher.GetMatchCount(), static_cast<int>(c.matches.size()));
        // Match numbers are one-based, hence i + 1.
        for (std::size_t i = 0; i < c.matches.size(); ++i)
            EXPECT_EQ(matcher.GetMatchText(static_cast<int>(i) + 1), c.matches[i]);
    }
}

TEST(RegexMatcher, GroupsByNumberAndOutOfRangeReadsEmpty)
{
    RegexMatcher matcher;
    ASSERT_TRUE(matcher.Execute("A(.*?)C", "abcABC"));
    // Match 2 of "A(.*?)C" over "abcABC" is "ABC", and its group 1 is the "B" at byte 4.
    EXPECT_EQ(matcher.GetSubMatchText(2, 1), "B");
    EXPECT_EQ(matcher.GetSubMatchCount(), 1);
    int position = 0;
    EXPECT_EQ(matcher.GetSubMatchText(2, 1, &position), "B");
    EXPECT_EQ(position, 4);
    // Match 0, match 3, group 2 and zero or negative numbers are all out of range: each reads
    // empty and sets the position to -1.
    for (auto [i, j] : std::vector<std::pair<int, int>>{{0, 1}, {3, 1}, {1, 2}, {-1, 1}, {1, 0}, {1, -1}})
        EXPECT_EQ(matcher.GetSubMatchText(i, j, &position), "") << i << "," << j;
    EXPECT_EQ(position, -1);

    ASSERT_TRUE(matcher.Execute("(a)(b)", "ab"));
    EXPECT_EQ(matcher.GetSubMatchText(1, 3), "");  // a pattern with two groups has no group 3

    // With alternation, a group that took no part reads empty just as a group beyond the pattern
    // does, so text alone cannot tell the two apart.
    ASSERT_TRUE(matcher.Execute("(a)|(b)", "b"));
    EXPECT_EQ(matcher.GetSubMatchText(1, 1), "");  // took no part in the match
    EXPECT_EQ(matcher.GetSubMatchText(1, 2), "b");

    // With no match there are no groups to count: GetSubMatchCount follows the matches, not the
    // pattern's two groups.
    ASSERT_TRUE(matcher.Execute("(x)(y)", "none here"));
    EXPECT_EQ(matcher.GetSubMatchCount(), 0);
}

TEST(RegexMatcher, QuotePlaceholderStandsForADoubleQuote)
{
    RegexMatcher matcher;
    // With the flags given here the placeholder becomes a double quote in the compiled pattern, as
    // GetPattern shows, so the two quoted attributes give two matches.
    ASSERT_TRUE(matcher.Execute("#引号(.*?)#引号", R"(<a id="x" class="y">)", false, true, true, true));
    ASSERT_EQ(matcher.GetMatchCount(), 2);
    EXPECT_EQ(matcher.GetSubMatchText(1, 1), "x");
    EXPECT_EQ(matcher.GetSubMatchText(2, 1), "y");
    EXPECT_EQ(matcher.GetPattern(), "\"(.*?)\"");

    // With the default flags the placeholder stays literal text: it matches itself around "z", and
    // the quoted "w" is not found.
    ASSERT_TRUE(matcher.Execute("#引号(.*?)#引号", R"(#引号z#引号 "w")"));
    ASSERT_EQ(matcher.GetMatchCount(), 1);
    EXPECT_EQ(matcher.GetSubMatchText(1, 1), "z");
}

TEST(RegexMatcher, MalformedPatternGivesFalseZeroAndEmpty)
{
    RegexMatcher matcher;
    // Before any Execute, counts are zero and reads are empty rather than failing.
    EXPECT_EQ(matcher.GetMatchCount(), 0);  // never executed
    EXPECT_EQ(matcher.GetSubMatchText(1, 1), "");
    ASSERT_TRUE(matcher.Execute("(a)", "a"));
    // Each bad pattern follows a successful run, so the checks show that a failed compile clears
    // the old results; a lone \xff byte is not valid UTF-8.
    for (const char* bad : {"(", "a[", "*a", "\xff"}) {
        EXPECT_FALSE(matcher.Execute(bad, "a(")) << bad;
        EXPECT_EQ(matcher.GetMatchCount(), 0);
        EXPECT_EQ(matcher.GetSubMatchCount(), 0);
        EXPECT_EQ(matcher.GetMatchText(1), "");
        EXPECT_EQ(matcher.GetSubMatchText(1, 1), "");
        // Replace after a failed run returns empty, not the subject unchanged.
        EXPECT_EQ(matcher.Replace("x"), "");
    }
}

TEST(RegexMatcher, APlaceBeyondTheLimitsIsSkippedAndTheSearchGoesOn)
{
    // run is a stretch of a's on which the backtracking pattern exceeds the given limit; the c on
    // each side of it must still be found.
    const struct {
        const char* name;
        std::string pattern;
        std::string run;  // the text no attempt gets through within the limits
        RegexBudget budget;
    } cases[] = {
        {"match limit", "(a+)+b|c", std::string(40, 'a'), {.matchLimit = 10'000}},
        {"match limit, the pattern opening with a setting", "(*UTF)(a+)+b|c", std::string(40, 'a'),
         {.matchLimit = 10'000}},
        // The depth limit counts where there is no JIT.
        {"depth limit", "(*NO_JIT)(?:(a)|b)+x|c", std::string(1000, 'a'), {.depthLimit = 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RegexMatcher matcher;
        matcher.SetBudget(c.budget);
        // In "c " + run + " c" the first c is at 0, the attempts inside the run exceed the limit
        // and are skipped, and the second c lies at 2 + run length + 1, e.g. 43 for 40 a's.
        ASSERT_TRUE(matcher.Execute(c.pattern, "c " + c.run + " c"));
        ASSERT_EQ(matcher.GetMatchCount(), 2);
        int position = 0;
        EXPECT_EQ(matcher.GetMatchText(2, &position), "c");
        EXPECT_EQ(position, static_cast<int>(c.run.size()) + 3);
        // A limit hit at one place is no early end: the search still reports Whole.
        EXPECT_EQ(matcher.GetSearchEnd(), RegexSearchEnd::Whole);
    }
}

TEST(RegexMatcher, ASpentBudgetStopsTheSearch)
{
    // Already set before the search starts, so the first check stops it.
    const std::atomic<bool> cancelled{true};
    const struct {
        const char* name;
        RegexBudget budget;
        RegexSearchEnd end;
    } cases[] = {
        {"deadline passed", {.deadline = std::chrono::steady_clock::now()}, RegexSearchEnd::OutOfTime},
        {"cancelled", {.cancel = &cancelled}, RegexSearchEnd::Cancelled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RegexMatcher matcher;
        matcher.SetBudget(c.budget);
        // Execute still returns true when the budget stops the search; only the zero count and
        // GetSearchEnd show it ended early, the deadline of now having passed by the time it is
        // checked.
        EXPECT_TRUE(matcher.Execute("a", "aaa"));
        EXPECT_EQ(matcher.GetMatchCount(), 0);
        EXPECT_EQ(matcher.GetSearchEnd(), c.end);
        // With its budget back, the next search runs whole.
        matcher.SetBudget({});
        EXPECT_TRUE(matcher.Execute("a", "aaa"));
        EXPECT_EQ(matcher.GetMatchCount(), 3);
        EXPECT_EQ(matcher.GetSearchEnd(), RegexSearchEnd::Whole);
    }
}

TEST(RegexMatcher, NotGlobalStopsAtTheFirstMatch)
{
    RegexMatcher matcher;
    // The last argument false turns off the global search, so only the first digit matches and
    // Replace changes only it.
    ASSERT_TRUE(matcher.Execute("\\d", "1 2 3", false, true, false));
    EXPECT_EQ(matcher.GetMatchCount(), 1);
    EXPECT_EQ(matcher.Replace("#"), "# 2 3");
}

TEST(RegexMatcher, ReplaceUsesGroupAndContextReferences)
{
    RegexMatcher matcher;
    ASSERT_TRUE(matcher.Execute("(\\d)(\\w)?", "a1b2"));
    // Per match, $1 and $2 are groups, $& the whole match and $$ a dollar; the optional group that
    // did not match gives empty and $9, beyond the two groups, stays literal. Text between matches
    // is copied through.
    EXPECT_EQ(matcher.Replace("<$1|$2|$&|$$|$9>"), "a<1|b|1b|$|$9><2||2|$|$9>");
    ASSERT_TRUE(matcher.Execute("b", "abc"));
    // $` is the text before the match and $' the text after it, here "a" and "c".
    EXPECT_EQ(matcher.Replace("[$`$']"), "a[ac]c");
}

}  // namespace
}  // namespace karovi
