#include "tools2/TwoStarFilter.h"

#include "tools2/TwoStarLists.h"

namespace karovi {
namespace {

// Keeps the pairs whose count of digits from the filter text has its box ticked; with no
// digits the list passes as it stands.
void ApplyCountFilter(NumberList& list, const DigitCountFilter& filter)
{
    if (filter.digits.empty())
        return;
    const std::uint16_t digits = DigitMask(filter.digits);
    list.keepIf([&](Number pair) {
        const int count = (digits >> (pair / 10) & 1) + (digits >> (pair % 10) & 1);
        return filter.keep[static_cast<std::size_t>(count)];
    });
}

}  // namespace

PairSet TwoStarKilledPairs(const TwoStarSettings& settings)
{
    PairSet killed;
    for (const TwoStarRuleGroup& group : TwoStarRuleGroups()) {
        const std::bitset<32>& ticked = settings.ticked[static_cast<std::size_t>(group.id)];
        for (std::size_t box = 0; box < group.rules.size(); ++box)
            if (ticked.test(box))
                killed |= group.rules[box].pairs;
    }
    for (Number pair : ReadTwoStarList(settings.junkSingles))
        killed.add(pair);
    for (const JunkRow& row : settings.junkRows)
        if (!row.tens.empty() && !row.units.empty())
            killed |= PairSet::Grid(DigitMask(row.tens), DigitMask(row.units));
    killed |= settings.digitKills.pairs();
    return killed;
}

TwoStarResult RunTwoStarFilter(const TwoStarSettings& settings)
{
    NumberList list = settings.useBase ? ReadTwoStarList(settings.baseList) : NumberList::All(2);
    TwoStarResult result;
    result.startList = list.text();
    ApplyCountFilter(list, settings.kill);
    // Every kill only removes pairs and removals commute, so the rule stages, the junk lists and
    // the digit buttons come down to one pass with the union of their kills.
    const PairSet killed = TwoStarKilledPairs(settings);
    if (!killed.empty())
        list.killIf([&killed](Number pair) { return killed.contains(pair); });
    result.afterKills = list.text();
    ApplyCountFilter(list, settings.banker);
    result.finalList = list.text();
    result.count = static_cast<std::size_t>(list.count());
    result.countText = CountText(CountLabel::Groups, list.count());
    return result;
}

}  // namespace karovi
