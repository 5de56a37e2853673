#include "tools2/TwoStarFilter.h"

#include <charconv>

namespace karovi {
namespace {

constexpr std::string_view kFullList =
    "00 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 "
    "30 31 32 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 49 50 51 52 53 54 55 56 57 58 59 "
    "60 61 62 63 64 65 66 67 68 69 70 71 72 73 74 75 76 77 78 79 80 81 82 83 84 85 86 87 88 89 "
    "90 91 92 93 94 95 96 97 98 99";

// Calls visit(piece, followedByBlank) for every piece of a list text between blanks; a blank
// at the end gives no empty last piece.
template <typename Visit>
void ForEachPiece(std::string_view list, Visit visit)
{
    std::size_t begin = 0;
    while (begin < list.size()) {
        const std::size_t blank = list.find(' ', begin);
        if (blank == std::string_view::npos) {
            visit(list.substr(begin), false);
            return;
        }
        visit(list.substr(begin, blank - begin), true);
        begin = blank + 1;
    }
}

std::string KeepByCount(std::string_view list, const DigitCountFilter& filter)
{
    const std::uint16_t digits = DigitMask(filter.digits);
    std::string kept;
    kept.reserve(list.size() + 1);
    ForEachPiece(list, [&](std::string_view piece, bool) {
        const int pair = PairOf(piece);
        if (pair < 0)
            return;
        const int count = (digits >> (pair / 10) & 1) + (digits >> (pair % 10) & 1);
        if (filter.keep[static_cast<std::size_t>(count)]) {
            kept += piece;
            kept += ' ';
        }
    });
    return kept;
}

// The filter stages: with no digits the list passes as it stands.
std::string ApplyCountFilter(std::string list, const DigitCountFilter& filter)
{
    return filter.digits.empty() ? list : KeepByCount(list, filter);
}

// Deletes each killed pair with the blank after it; a killed pair that stands last without a
// blank goes alone, leaving the blank before it at the end.
std::string KillPairs(std::string_view list, const PairSet& killed)
{
    if (killed.empty())
        return std::string(list);
    std::string kept;
    kept.reserve(list.size());
    ForEachPiece(list, [&](std::string_view piece, bool followedByBlank) {
        const int pair = PairOf(piece);
        if (pair >= 0 && killed.contains(pair))
            return;
        kept += piece;
        if (followedByBlank)
            kept += ' ';
    });
    return kept;
}

std::size_t CountPairs(std::string_view list)
{
    std::size_t count = 0;
    ForEachPiece(list, [&](std::string_view piece, bool) { count += PairOf(piece) >= 0; });
    return count;
}

std::string CountText(std::size_t count)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, count).ptr;
    return "剩余" + std::string(digits, end) + "组！";
}

}  // namespace

std::string_view TwoStarFullList() { return kFullList; }

PairSet TwoStarKilledPairs(const TwoStarSettings& settings)
{
    PairSet killed;
    for (const TwoStarRuleGroup& group : TwoStarRuleGroups()) {
        const std::bitset<32>& ticked = settings.ticked[static_cast<std::size_t>(group.id)];
        for (std::size_t box = 0; box < group.rules.size(); ++box)
            if (ticked.test(box))
                killed |= group.rules[box].pairs;
    }
    ForEachPiece(settings.junkSingles, [&](std::string_view piece, bool) {
        if (const int pair = PairOf(piece); pair >= 0)
            killed.add(pair);
    });
    for (const JunkRow& row : settings.junkRows)
        if (!row.tens.empty() && !row.units.empty())
            killed |= PairSet::Grid(DigitMask(row.tens), DigitMask(row.units));
    killed |= settings.digitKills.pairs();
    return killed;
}

TwoStarResult RunTwoStarFilter(const TwoStarSettings& settings)
{
    TwoStarResult result;
    result.startList = settings.useBase ? settings.baseList : std::string(kFullList);
    // Every kill stage only removes pairs, and removals commute, so the stages between the two
    // filters come down to one pass with the union of their kills.
    result.afterKills = KillPairs(ApplyCountFilter(result.startList, settings.kill), TwoStarKilledPairs(settings));
    result.finalList = ApplyCountFilter(result.afterKills, settings.banker);
    result.count = CountPairs(result.finalList);
    result.countText = CountText(result.count);
    return result;
}

}  // namespace karovi
