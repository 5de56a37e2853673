/*
 * Table-driven checks of the text helpers the page scrapers build on: cutting the text between two
 * markers, collecting every such piece into a list, replacing several find/replace pairs,
 * splitting, trimming, and an ASCII-only prefix test. Each row carries its inputs and expected
 * result, and the loop streams the inputs after a failed expectation so the failing row can be
 * told apart. Positions given to the helpers count from 1. TextBetween matches case only when its
 * flag asks, while ReplaceMany and AllTextsBetween ignore case unless asked not to.
 */
#include "common/TextHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace karovi {
namespace {

TEST(TextBetween, Table)
{
    struct Case {
        const char* text;
        const char* start;
        const char* end;
        // One-based position where the search for the start marker begins: with "a<b>c<b>d<b>e"
        // and 3, the search starts at the first 'b', passes the "<b>" at 2 and takes the one at 5,
        // so "d" comes back.
        int startPosition;
        bool caseInsensitive;
        const char* expected;
    };
    // The end marker is searched for only after the start marker, so in "期号：12345期" the 期 inside
    // the start marker does not end the piece.
    const Case cases[] = {
        {"a<b>c<b>d", "<b>", "<b>", 0, false, "c"},
        {"a<b>c<b>d", "<i>", "<b>", 0, false, ""},          // start marker missing
        {"a]b[c", "[", "]", 0, false, ""},                  // end marker only before the start
        {"a<b><b>d", "<b>", "<b>", 0, false, ""},           // markers back to back
        {"a<b>c<b>d<b>e", "<b>", "<b>", 3, false, "d"},     // from past the first start marker
        {"a<b>c<b>d", "<b>", "<b>", -4, false, "c"},        // below 1: from the first character
        {R"(<p id="id">v</p>)", "#引号id#引号>", "<", 0, false, "v"},
        {"x<TD>1</td>", "<td>", "</TD>", 0, true, "1"},
        {"x<TD>1</td>", "<td>", "</TD>", 0, false, ""},
        {"期号：12345期", "期号：", "期", 0, false, "12345"},
        {"ab", "a", "b", 9, false, ""},                       // start past the end
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextBetween(c.text, c.start, c.end, c.startPosition, c.caseInsensitive), c.expected)
            << c.text << " " << c.start << " " << c.end << " " << c.startPosition;
}

TEST(TextBetween, NeverStartsInsideAMultiByteCharacter)
{
    // The marker is the tail of 中 (E4 B8 AD): found only by a search that starts mid-character.
    EXPECT_EQ(TextBetween("中1|", "\xb8\xad", "|"), "");
    // The whole character as the marker finds the digit, so the empty result above comes from
    // where the search may start, not from the end marker.
    EXPECT_EQ(TextBetween("中1|", "中", "|"), "1");
}

TEST(ReplaceMany, Table)
{
    // Each result is computed while the array is built, so a row holds the call's output rather
    // than its inputs, and only the name identifies a failing row.
    struct Case {
        const char* name;
        std::string result;
        const char* expected;
    };
    // Each pair runs over the text the previous pair produced, so a→b and then b→c leaves "cXc". A
    // start position of 3 in "a,b,c" lets the comma at 2 stand.
    const Case cases[] = {
        {"every comma", ReplaceMany("1,2,3,4,5", {{",", ""}}), "12345"},
        {"count 2", ReplaceMany("1,2,3,4,5", {{",", ""}}, 2), "123,4,5"},
        {"count 0", ReplaceMany("1,2", {{",", ""}}, 0), "1,2"},
        {"pairs in turn", ReplaceMany("aXa", {{"a", "b"}, {"b", "c"}}), "cXc"},
        {"regardless of case", ReplaceMany("aAa", {{"a", "-"}}), "---"},
        {"case-sensitive", ReplaceMany("aAa", {{"a", "-"}}, std::nullopt, 1, true), "-A-"},
        {"from a start position", ReplaceMany("a,b,c", {{",", ";"}}, std::nullopt, 3), "a,b;c"},
        {"start past the end", ReplaceMany("a,b", {{",", ";"}}, std::nullopt, 9), "a,b"},
        {"no rescan of a replacement", ReplaceMany("aa", {{"a", "aa"}}), "aaaa"},
        {"empty find", ReplaceMany("abc", {{"", "x"}}), "abc"},
        {"Chinese text", ReplaceMany("一，二，三", {{"，", ""}}), "一二三"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.name;
}

TEST(AllTextsBetween, Table)
{
    // The fields after items have defaults, so short rows get the plain behaviour: markers matched
    // regardless of case, prefix and suffix empty, markers dropped, and the search run from the
    // start.
    struct Case {
        const char* name;
        const char* text;
        int count;
        std::vector<std::string> items;
        bool caseSensitive = false;
        // With 2, "22" is dropped and "1" kept, so only pieces shorter than the limit are
        // collected.
        int maxLength = 0;
        const char* prefix = "";
        const char* suffix = "";
        bool keepStart = false;
        bool keepEnd = false;
        // With 2 in "[1][2]", the search starts at the 1, past the first "[", so only "2" is
        // collected.
        int startPosition = 0;
    };
    const Case cases[] = {
        {"blank item dropped", "x[1]y[ ]z[3]", 2, {"1", "3"}},
        {"markers kept", "x[1]y[ ]z[3]", 2, {"[1]", "[3]"}, false, 0, "", "", true, true},
        {"below maxLength only", "[1]y[22]", 1, {"1"}, false, 2},
        {"prefix and suffix", "[1][2]", 2, {"<1>", "<2>"}, false, 0, "<", ">"},
        {"trimmed of both blanks", "[ \u30001\u3000 ]", 1, {"1"}},
        {"from a start position", "[1][2]", 1, {"2"}, false, 0, "", "", false, false, 2},
        {"no end marker", "[1", 0, {}},
    };
    for (const Case& c : cases) {
        // The list is seeded with a leftover entry. The expected lists prove the call replaces the
        // list rather than appending to it, even when nothing is found.
        std::vector<std::string> items{"stale"};
        EXPECT_EQ(AllTextsBetween(c.text, "[", "]", items, c.caseSensitive, c.maxLength, c.prefix, c.suffix,
                                  c.keepStart, c.keepEnd, c.startPosition),
                  c.count)
            << c.name;
        EXPECT_EQ(items, c.items) << c.name;
    }
}

TEST(AllTextsBetween, MarkersRegardlessOfCaseUnlessAsked)
{
    std::vector<std::string> items;
    // The pieces go into the third argument. With a true fifth argument the markers must match
    // case, and neither "<TD>…</td>" nor "<td>…</TD>" then has both markers.
    EXPECT_EQ(AllTextsBetween("<TD>1</td><td>2</TD>", "<td>", "</td>", items), 2);
    EXPECT_EQ(AllTextsBetween("<TD>1</td><td>2</TD>", "<td>", "</td>", items, true), 0);
    // An empty marker would never move the walk on.
    EXPECT_EQ(AllTextsBetween("abc", "", "c", items), 0);
    EXPECT_EQ(AllTextsBetween("abc", "a", "", items), 0);
}

TEST(TextSplitting, ItemsAndTrim)
{
    // Empty items before and between separators are kept, a trailing separator adds no empty item,
    // and an empty text gives an empty list rather than one empty item.
    EXPECT_EQ(SplitItems("a;;b;", ";"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(SplitItems(";a", ";"), (std::vector<std::string>{"", "a"}));
    EXPECT_TRUE(SplitItems("", ";").empty());
    EXPECT_EQ(TrimBlanks("\u3000 a b \u3000"), "a b");
    // Only the ASCII space and the ideographic space U+3000 count as blanks; tabs and line breaks
    // stay.
    EXPECT_EQ(TrimBlanks("\ta\r\n"), "\ta\r\n");
}

TEST(StartsWithNoCase, Table)
{
    const struct {
        const char* text;
        const char* prefix;
        bool starts;
    } cases[] = {
        {"HTTPS://host/x", "https://", true},
        {"https://host", "HTTPS://", true},
        {"https:/", "https://", false},  // shorter than the prefix
        {"http://host", "https://", false},
        {"\xC3\x89t\xC3\xA9", "\xC3\xA9", false},  // only ASCII letters are folded
        {"Location: /a", "location:", true},
        {"", "", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StartsWithNoCase(c.text, c.prefix), c.starts) << c.text << " / " << c.prefix;
}

}  // namespace
}  // namespace karovi
