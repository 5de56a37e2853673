/*
 * Checks whether a drawn three-digit number appears as a whole item in a result text, scanning the
 * text item by item without building a list.
 */
#include "tools3/PrizeCheck.h"

#include <algorithm>
#include <cstddef>

namespace karovi {
namespace {

constexpr std::string_view kSeparators = " \t,\r\n";
constexpr std::string_view kWhiteSpace = " \t\r\n";

std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos)
        return {};
    // At least one non-blank character exists here, so find_last_not_of cannot return npos.
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

bool IsThreeDigits(std::string_view text)
{
    return text.size() == 3 && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

PrizeCheck CheckPrize(std::string_view resultText, std::string_view drawnNumber)
{
    const std::string_view entry = Trimmed(drawnNumber);
    if (!IsThreeDigits(entry))
        return PrizeCheck::NeedsThreeDigits;
    std::size_t at = 0;
    while (at < resultText.size()) {
        // When no separator is found, npos is clamped to the text end, so the last item is
        // compared too.
        const std::size_t end = std::min(resultText.find_first_of(kSeparators, at), resultText.size());
        // Empty items between adjacent separators never equal the three-digit entry. With "456"
        // entered, "123,456" matches on its second item but "4567" does not match.
        if (resultText.substr(at, end - at) == entry)
            return PrizeCheck::Won;
        // Steps past the separator; once at goes beyond the end, the loop stops.
        at = end + 1;
    }
    return PrizeCheck::NotFound;
}

}  // namespace karovi
