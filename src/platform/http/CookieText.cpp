/*
 * Text helpers for cookie headers: ResponseCookies collects what a response's Set-Cookie lines
 * set, and MergeCookies folds that into the cookie text being sent. CookieName and HasCookieName
 * let each name survive once, and RemoveDuplicateItems makes a last pass over exact repeats. Items
 * are split with SplitItems and rejoined with "; ", trimming the separator left after the last
 * item.
 */
#include "platform/http/CookieText.h"

#include "common/TextHelpers.h"

namespace karovi {
namespace {

// Drops every ASCII space and every U+3000, matched as its whole byte sequence, even inside
// values; "a = 1" becomes "a=1".
std::string WithoutBlanks(std::string_view text)
{
    static constexpr std::string_view kFullWidthBlank = "\u3000";
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] == ' ') {
            ++at;
        } else if (text.substr(at).starts_with(kFullWidthBlank)) {
            at += kFullWidthBlank.size();
        } else {
            out.push_back(text[at]);
            ++at;
        }
    }
    return out;
}

}  // namespace

std::string MergeCookies(std::string& oldCookies, std::string& newCookies)
{
    oldCookies = WithoutBlanks(oldCookies);
    newCookies = WithoutBlanks(newCookies);

    // New items seed the list, so a new value wins. Because merged grows, a second old item whose
    // name is already taken is also skipped: old "a=1;b=2;a=3" and new "b=9" give "b=9; a=1".
    std::vector<std::string> merged = SplitItems(newCookies, ";");
    for (std::string& item : SplitItems(oldCookies, ";"))
        if (!HasCookieName(merged, CookieName(item)))
            merged.push_back(std::move(item));

    std::string text;
    for (const std::string& item : merged) {
        // The old item of that name was already skipped above, so the cookie vanishes entirely.
        if (item.ends_with("=deleted"))
            continue;
        text += item;
        text += "; ";
    }
    if (!text.empty())
        text.resize(text.size() - 2);

    // Only byte-identical repeats go here; two new items sharing a name with different values both
    // stay.
    oldCookies = RemoveDuplicateItems(text, "; ");
    return oldCookies;
}

std::string CookieName(std::string_view item)
{
    return TrimBlanks(item.substr(0, item.find('=')));
}

bool HasCookieName(const std::vector<std::string>& items, std::string_view name)
{
    for (const std::string& item : items)
        if (CookieName(item) == name)
            return true;
    return false;
}

std::string RemoveDuplicateItems(std::string_view text, std::string_view separator)
{
    std::vector<std::string> kept;
    std::string out;
    // kept holds the items already output, and FindItem searches it linearly.
    for (std::string& item : SplitItems(text, separator)) {
        if (FindItem(kept, item) != -1)
            continue;
        out += item;
        out += separator;
        kept.push_back(std::move(item));
    }
    if (!out.empty())
        out.resize(out.size() - separator.size());
    return out;
}

std::string ResponseCookies(std::string_view headers)
{
    std::string cookies;
    // The match is case-sensitive and may fall anywhere in the line, so a lower-case "set-cookie"
    // header is skipped.
    for (const std::string& line : SplitItems(headers, "\r\n")) {
        if (line.find("Set-Cookie") == std::string::npos)
            continue;
        // With attributes present, only the part before the first ";" is kept: "Set-Cookie: id=7;
        // Path=/" yields "id=7".
        const std::string cookie = line.find(';') != std::string::npos ? TextBetween(line, "Set-Cookie:", ";")
                                                                      : ReplaceMany(line, {{"Set-Cookie:", ""}});
        cookies += TrimBlanks(cookie) + "; ";
    }
    if (!cookies.empty())
        cookies.resize(cookies.size() - 2);
    return cookies;
}

// Positions count from 1; the callers shown only compare the result against -1.
int FindItem(const std::vector<std::string>& items, std::string_view text)
{
    for (std::size_t k = 0; k < items.size(); ++k)
        if (items[k] == text)
            return static_cast<int>(k) + 1;
    return -1;
}

}  // namespace karovi
