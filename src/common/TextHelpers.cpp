/*
 * UTF-8 text helpers for trimming, splitting, extracting text between markers, chained replacement
 * and joining a site address with a path. Searches go through FindFrom, which starts only at
 * character boundaries and can fold ASCII case, so a marker never matches inside a multi-byte
 * character. The public functions take 1-based start positions, which ZeroBased maps to byte
 * offsets.
 */
#include "common/TextHelpers.h"

#include <algorithm>
#include <cstddef>

namespace karovi {
namespace {

constexpr std::string_view kFullWidthBlank = "\u3000";
constexpr std::string_view kQuotePlaceholder = "#引号";

bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualAt(std::string_view text, std::size_t at, std::string_view needle, bool ignoreCase)
{
    // Precondition: at <= text.size(). The size test comes first so the comparison stays inside
    // the text.
    if (needle.size() > text.size() - at)
        return false;
    if (!ignoreCase)
        return text.compare(at, needle.size(), needle) == 0;
    for (std::size_t k = 0; k < needle.size(); ++k)
        if (FoldAscii(text[at + k]) != FoldAscii(needle[k]))
            return false;
    return true;
}

// First occurrence of needle starting at a character boundary at or after `from` (0-based).
std::size_t FindFrom(std::string_view text, std::string_view needle, std::size_t from, bool ignoreCase)
{
    if (from > text.size())
        return std::string_view::npos;
    // An empty needle matches at from itself, even when from equals the size.
    if (needle.empty())
        return from;
    for (std::size_t at = from; at + needle.size() <= text.size(); ++at) {
        if (IsContinuationByte(text[at]))
            continue;
        if (EqualAt(text, at, needle, ignoreCase))
            return at;
    }
    return std::string_view::npos;
}

std::size_t ZeroBased(int position)
{
    // Position 1 and anything below map to offset 0; position 5 maps to 4.
    return position <= 0 ? 0 : static_cast<std::size_t>(position) - 1;
}

// Plain byte search with no boundary or case handling; here it only replaces the nonempty quote
// placeholder.
std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replacement)
{
    std::string out;
    std::size_t at = 0;
    for (;;) {
        std::size_t hit = text.find(find, at);
        if (hit == std::string_view::npos)
            break;
        out.append(text.substr(at, hit - at)).append(replacement);
        at = hit + find.size();
    }
    out.append(text.substr(at));
    return out;
}

}  // namespace

std::string TrimBlanks(std::string_view text)
{
    // Strips ASCII blanks and U+3000 in any mix from each end; tabs and line breaks stay.
    for (;;) {
        if (text.starts_with(' '))
            text.remove_prefix(1);
        else if (text.starts_with(kFullWidthBlank))
            text.remove_prefix(kFullWidthBlank.size());
        else
            break;
    }
    for (;;) {
        if (text.ends_with(' '))
            text.remove_suffix(1);
        else if (text.ends_with(kFullWidthBlank))
            text.remove_suffix(kFullWidthBlank.size());
        else
            break;
    }
    return std::string(text);
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) { return EqualAt(text, 0, prefix, true); }

std::vector<std::string> SplitItems(std::string_view text, std::string_view separator)
{
    std::vector<std::string> items;
    if (text.empty())
        return items;
    if (separator.empty()) {
        items.emplace_back(text);
        return items;
    }
    std::size_t at = 0;
    for (;;) {
        std::size_t hit = text.find(separator, at);
        if (hit == std::string_view::npos)
            break;
        items.emplace_back(text.substr(at, hit - at));
        at = hit + separator.size();
    }
    // Empty items between adjacent separators are kept, but nothing is added after a trailing
    // separator: "a,,b," split on "," gives a, empty, b.
    if (at < text.size())
        items.emplace_back(text.substr(at));
    return items;
}

std::string TextBetween(std::string_view text, std::string_view startMarker, std::string_view endMarker,
                        int startPosition, bool caseInsensitive)
{
    const std::string start = ReplaceAll(startMarker, kQuotePlaceholder, "\"");
    const std::string end = ReplaceAll(endMarker, kQuotePlaceholder, "\"");
    std::size_t s = FindFrom(text, start, ZeroBased(startPosition), caseInsensitive);
    if (s == std::string_view::npos)
        return {};
    s += start.size();
    // The end marker is searched only after the start marker, and the result excludes both
    // markers. If either marker is missing, the result is an empty string.
    const std::size_t e = FindFrom(text, end, s, caseInsensitive);
    if (e == std::string_view::npos)
        return {};
    return std::string(text.substr(s, e - s));
}

int AllTextsBetween(std::string_view text, std::string_view startMarker, std::string_view endMarker,
                    std::vector<std::string>& items, bool caseSensitive, int maxLength,
                    std::string_view prefix, std::string_view suffix, bool keepStartMarker,
                    bool keepEndMarker, int startPosition)
{
    items.clear();
    // With an empty marker the walk below would never move on.
    if (startMarker.empty() || endMarker.empty())
        return 0;
    const bool ignoreCase = !caseSensitive;
    std::size_t pos = ZeroBased(startPosition);
    for (;;) {
        const std::size_t s = FindFrom(text, startMarker, pos, ignoreCase);
        if (s == std::string_view::npos)
            break;
        const std::size_t e = FindFrom(text, endMarker, s + startMarker.size(), ignoreCase);
        if (e == std::string_view::npos)
            break;
        // The item starts after the start marker; if the item is skipped as empty, the next search
        // resumes here.
        pos = s + startMarker.size();
        // Only the inner text is trimmed; prefix and suffix are added as given, so an item is
        // empty only when all three are.
        std::string item = std::string(prefix) + TrimBlanks(text.substr(pos, e - pos)) + std::string(suffix);
        if (item.empty())
            continue;
        if (keepStartMarker)
            item.insert(0, startMarker);
        if (keepEndMarker)
            item.append(endMarker);
        // Zero means no limit; otherwise the whole item in bytes, markers included, must be
        // shorter than maxLength.
        if (maxLength == 0 || item.size() < static_cast<std::size_t>(std::max(maxLength, 0)))
            items.push_back(std::move(item));
        // The next search starts at the end marker itself, so one marker can close an item and
        // open the next. With both markers "|", "|a|b|" gives a and b.
        pos = e;
    }
    return static_cast<int>(items.size());
}

std::string ReplaceMany(std::string_view text, std::initializer_list<ReplacePair> pairs,
                        std::optional<int> count, int startPosition, bool caseSensitive)
{
    std::string current(text);
    const std::size_t from = ZeroBased(startPosition);
    const bool ignoreCase = !caseSensitive;
    // Pairs apply in turn, each to the previous pair's result, and count limits each pair
    // separately.
    for (const ReplacePair& pair : pairs) {
        if (pair.find.empty() || current.empty() || from >= current.size())
            continue;
        // A negative count, like a missing one, means every occurrence.
        int left = count && *count >= 0 ? *count : -1;
        std::string out = current.substr(0, from);
        std::size_t at = from;
        while (left != 0) {
            const std::size_t hit = FindFrom(current, pair.find, at, ignoreCase);
            if (hit == std::string_view::npos)
                break;
            out.append(current, at, hit - at).append(pair.replacement);
            // The search resumes after the inserted replacement, so it is never rescanned: "aaa"
            // with a→b, count 2 and position 1 gives "bba".
            at = hit + pair.find.size();
            if (left > 0)
                --left;
        }
        out.append(current, at);
        current = std::move(out);
    }
    return current;
}

std::string AddressOnSite(std::string_view baseAddress, std::string_view defaultScheme, std::string_view pathAndQuery)
{
    // Trailing slashes and blanks and leading blanks are removed before checking for a scheme; an
    // empty result gives an empty address.
    while (!baseAddress.empty() && (baseAddress.back() == '/' || baseAddress.back() == ' '))
        baseAddress.remove_suffix(1);
    while (!baseAddress.empty() && baseAddress.front() == ' ')
        baseAddress.remove_prefix(1);
    if (baseAddress.empty())
        return {};
    std::string url;
    // Any "://" in the base counts as a scheme already present; the path and query are appended as
    // they are.
    if (baseAddress.find("://") == std::string_view::npos)
        url.append(defaultScheme).append("://");
    url.append(baseAddress).append(pathAndQuery);
    return url;
}

}  // namespace karovi
