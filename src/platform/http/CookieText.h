#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace karovi {

// A cookie text is "name=value" items joined by "; " with nothing after the last one; the
// empty text holds no cookie. Blanks are " " and the full-width blank U+3000. Texts are
// compared byte for byte.

// Merges the cookies a response set (newCookies) into the ones the caller sent
// (oldCookies): blanks are removed from both (both variables keep that), items of the new
// text come first, an old item survives only when no earlier item has its name, items whose
// value is "deleted" are dropped and repeated items are kept once. oldCookies receives the
// result as well. Example: old "a=1; b=2", new "b=3" give "b=3; a=1".
std::string MergeCookies(std::string& oldCookies, std::string& newCookies);

// The text before the first "=" of an item (the whole item without one), trimmed of blanks.
std::string CookieName(std::string_view item);

// True when some item of the list has that cookie name.
bool HasCookieName(const std::vector<std::string>& items, std::string_view name);

// The items of the text split at separator, each distinct one once in the order of first
// appearance, joined by separator with none at the end.
std::string RemoveDuplicateItems(std::string_view text, std::string_view separator);

// Position (from 1) of the first item equal to text; -1 when there is none.
int FindItem(const std::vector<std::string>& items, std::string_view text);

// The cookie text a response sets, from its header lines (with "Set-Cookie" written in that
// case): of every line holding "Set-Cookie", the text between "Set-Cookie:" and the next ";"
// (the line without "Set-Cookie:" when it has no ";"), trimmed of blanks.
std::string ResponseCookies(std::string_view headers);

}  // namespace karovi
