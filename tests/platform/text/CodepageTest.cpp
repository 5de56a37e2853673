/*
 * Checks the charset conversions between GBK, UTF-8 and any charset name iconv accepts, the test
 * for charsets that read ASCII markup as ASCII, and the body-text cleanup that stops at a zero
 * byte and repairs broken UTF-8. Each test feeds fixed byte strings and compares the exact output,
 * so any change to replacement characters or truncation shows up here.
 */
#include "platform/text/Codepage.h"

#include <gtest/gtest.h>

namespace karovi {
namespace {

TEST(Codepage, GbkAndUtf8BothWays)
{
    EXPECT_EQ(GbkToUtf8("\xd4\xc6\xc4\xcf"), "云南");
    EXPECT_EQ(Utf8ToGbk("云南"), "\xd4\xc6\xc4\xcf");
    EXPECT_EQ(Utf8ToGbk(""), "");
    // The string_view carries a zero as its third byte and conversion stops there, so "ab" comes
    // back rather than five bytes.
    EXPECT_EQ(Utf8ToGbk(std::string_view("ab\0cd", 5)), "ab");
    // GBK lacks the emoji; invalid UTF-8 is no character either.
    EXPECT_EQ(Utf8ToGbk("a\U0001F600b\xff" "c"), "a?b?c");
    // A character of the GBK extension, as pages labelled gb2312 use them.
    EXPECT_EQ(DecodeToUtf8("\xe9\x46", "GB2312"), "镕");
    // From GBK to UTF-8 a byte that starts no character becomes U+FFFD, while the UTF-8-to-GBK
    // direction above writes a question mark instead.
    EXPECT_EQ(GbkToUtf8("a\xff" "b"), "a\uFFFD" "b");
}

TEST(Codepage, DecodesAnyCharsetIconvKnows)
{
    EXPECT_EQ(DecodeToUtf8("\xa4\xa4\xa4\xe5", "big5"), "中文");
    EXPECT_EQ(DecodeToUtf8("caf\xe9", "ISO-8859-1"), "café");
    // A multibyte sequence cut off at the end yields one U+FFFD; an unknown or empty charset name
    // gives nullopt rather than a guess.
    EXPECT_EQ(DecodeToUtf8("ok\xc3", "utf-8"), "ok\uFFFD");
    EXPECT_EQ(DecodeToUtf8("x", "no-such-charset"), std::nullopt);
    EXPECT_EQ(DecodeToUtf8("x", ""), std::nullopt);
}

TEST(Codepage, AsciiCompatibleCharsetsReadMarkupAsItself)
{
    for (const char* name : {"utf-8", "UTF8", "gbk", "GB18030", "big5", "Shift_JIS", "euc-jp", "euc-kr", "iso-8859-1",
                             "windows-1252", "koi8-r", "iso-2022-jp"})
        EXPECT_TRUE(IsAsciiCompatibleCharset(name)) << name;
    // The wide encodings and ibm037 are refused along with unknown and empty names.
    for (const char* name : {"utf-16", "UTF-16LE", "utf-16be", "ucs-2", "ucs-2le", "UCS-2BE", "utf-32", "utf-32le",
                             "UTF-32BE", "ucs-4", "unicode", "ibm037", "no-such-charset", ""})
        EXPECT_FALSE(IsAsciiCompatibleCharset(name)) << name;
}

TEST(Codepage, Utf8BodyTextEndsAtZeroAndRepairsBytes)
{
    EXPECT_EQ(Utf8BodyText(std::string("云南\0tail", 11)), "云南");
    // Each byte of a broken sequence counts on its own: the two-byte stub of a three-byte
    // character gives two U+FFFD.
    EXPECT_EQ(Utf8BodyText("a\xe4\xb8" "b"), "a\uFFFD\uFFFD" "b");
    EXPECT_EQ(Utf8BodyText("\xed\xa0\x80"), "\uFFFD\uFFFD\uFFFD");  // a surrogate is no UTF-8
    EXPECT_TRUE(IsValidUtf8("云南 ok"));
    EXPECT_FALSE(IsValidUtf8("\xc0\xaf"));  // overlong
}

}  // namespace
}  // namespace karovi
