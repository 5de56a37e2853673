/*
 * Table tests for MergeCookies, which returns the merged text, writes it back into the old text
 * and strips blanks from the new one, and for the helpers that read cookie names and list items.
 */
#include "platform/http/CookieText.h"

#include <gtest/gtest.h>

namespace karovi {
namespace {

TEST(MergeCookies, Table)
{
    struct Case {
        const char* oldText;
        const char* newText;
        const char* merged;
        const char* newAfter;
    };
    // New cookies come first and replace old ones of the same name, and the value "deleted"
    // removes the name. A repeated name in the old text keeps its first value, while the new text
    // loses only exact repeats.
    const Case cases[] = {
        {"a=1; b=2", "b=3", "b=3; a=1", "b=3"},
        {"a=1", "a=deleted", "", "a=deleted"},
        {"sid=1; sid=2", "", "sid=1", ""},
        {"", "c=1; c=1", "c=1", "c=1;c=1"},
        {"", "c=1; c=2", "c=1; c=2", "c=1;c=2"},
        {"x=a b", "", "x=ab", ""},
        {"x=\u3000a", "", "x=a", ""},
        {"flag; a=1", "b=2", "b=2; flag; a=1", "b=2"},
        {"flag; a=1", "flag=on", "flag=on; a=1", "flag=on"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        std::string oldText = c.oldText, newText = c.newText;
        const std::string merged = MergeCookies(oldText, newText);
        EXPECT_EQ(merged, c.merged) << c.oldText << " + " << c.newText;
        EXPECT_EQ(oldText, c.merged) << "old receives the merged text";
        EXPECT_EQ(newText, c.newAfter) << "new loses its blanks";
    }
}

TEST(CookieRoutines, NamesItemsAndDuplicates)
{
    EXPECT_EQ(CookieName("=v"), "");
    EXPECT_EQ(CookieName(" sid =1=2"), "sid");
    EXPECT_EQ(CookieName("flag"), "flag");
    EXPECT_TRUE(HasCookieName({"a=1", "b=2"}, "b"));
    EXPECT_FALSE(HasCookieName({"a=1"}, "A"));
    // FindItem returns the index of the last match, so "b" at positions 1 and 2 gives 2.
    EXPECT_EQ(FindItem({"a", "b", "b"}, "b"), 2);
    EXPECT_EQ(FindItem({"a"}, "c"), -1);
    EXPECT_EQ(RemoveDuplicateItems("", "; "), "");
    EXPECT_EQ(RemoveDuplicateItems("a; b; a; ; ", "; "), "a; b; ");
    EXPECT_EQ(RemoveDuplicateItems("x,y,x,z", ","), "x,y,z");
}

}  // namespace
}  // namespace karovi
