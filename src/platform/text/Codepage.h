#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace karovi {

// Character-set conversions on iconv. The program keeps every text in UTF-8; pages and
// other outside bytes are converted at the edge.

// Decodes bytes in the named character set (any name iconv knows; "gbk", "gb2312" and
// "cp936" in any letter case all mean the Windows code page 936) into UTF-8. Bytes that
// are not valid in that set become U+FFFD. nullopt when iconv does not know the name.
std::optional<std::string> DecodeToUtf8(std::string_view bytes, std::string_view charset);

// True when the named character set reads the ASCII characters of markup as themselves, so
// that a page in it can be cut by ASCII patterns. False for UTF-16, UCS-2, UTF-32 and their
// variants, for EBCDIC, and for names iconv does not know.
bool IsAsciiCompatibleCharset(std::string_view charset);

// GBK (code page 936) bytes to UTF-8; invalid bytes become U+FFFD.
std::string GbkToUtf8(std::string_view gbk);

// UTF-8 bytes to GBK bytes. Invalid UTF-8 and characters that GBK lacks become "?".
// An empty input gives ""; the result ends before the first zero byte.
std::string Utf8ToGbk(std::string_view utf8);

// The program's text of a UTF-8 body: the bytes up to the first zero byte, with invalid
// sequences replaced by U+FFFD. This is what a page read as UTF-8 becomes inside the
// program.
std::string Utf8BodyText(std::string_view bytes);

// True when the bytes are valid UTF-8.
bool IsValidUtf8(std::string_view bytes);

}  // namespace karovi
