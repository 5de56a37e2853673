/*
 * Implements the three-star stages over lists of numbers 0 to 999. Most stages first turn their
 * settings into a bitset of digits, or a 1,000-bit set of numbers to kill. They return early when
 * that set is empty, which leaves the list untouched, and otherwise call the list's killIf or
 * keepIf with a predicate over the 百, 十 and 个 digits. Whole-shape stages mark numbers from the
 * ThreeStarLookups lists. Text boxes become digit masks through DigitMask, except the combination
 * boxes, which are read slot by slot from their UTF-8 characters.
 */
#include "tools3/FilterStages.h"

#include <algorithm>
#include <bitset>
#include <cstdlib>
#include <string_view>

#include "tools3/LookupLists.h"
#include "tools3/ThreeDigits.h"

namespace karovi {
namespace {

using Digits = std::bitset<10>;
using Marks = std::bitset<1000>;

// Copying into a bitset lets callers test emptiness with none() and membership with test().
Digits DigitsOf(const DigitChoice& choice)
{
    Digits digits;
    for (std::size_t d = 0; d < choice.size(); ++d)
        digits[d] = choice[d];
    return digits;
}

template <std::size_t N>
bool AnyTicked(const std::array<bool, N>& ticks)
{
    return std::ranges::find(ticks, true) != ticks.end();
}

bool Has(const Digits& digits, int digit)
{
    return digits.test(static_cast<std::size_t>(digit));
}

// Numbers are used directly as bit indexes; std::bitset::set throws std::out_of_range for a number
// of 1000 or more.
void Mark(Marks& marks, const NumberList& list)
{
    for (Number n : list)
        marks.set(n);
}

void KillMarked(NumberList& list, const Marks& marks)
{
    if (marks.any())
        list.killIf([&marks](Number n) { return marks.test(n); });
}

// How many different digits of the number are picked.
int PickedCount(const ThreeDigits& d, const Digits& picked)
{
    // Each digit counts only at its first position, so 112 with 1 picked gives 1, not 2; the
    // result is 0 to 3.
    return Has(picked, d.bai) + (d.shi != d.bai && Has(picked, d.shi))
           + (d.ge != d.bai && d.ge != d.shi && Has(picked, d.ge));
}

void KeepByPickedCount(NumberList& list, const BankerDigits& set)
{
    const Digits picked = DigitsOf(set.digits);
    if (picked.none())
        return;
    // The count indexes the four keepCounts. With {1,2} picked and only 出2个 ticked, 123 gives 2
    // and is kept, while 145 gives 1 and is dropped.
    list.keepIf([&](Number n) { return set.keepCounts[static_cast<std::size_t>(PickedCount(ThreeDigits(n), picked))]; });
}

int PairValueOf(const ThreeDigits& d, PairValue value)
{
    const int a = d.bai, b = d.shi, c = d.ge;
    switch (value) {
    case PairValue::BaiShiDiff: return a - b;
    case PairValue::BaiGeDiff: return a - c;
    case PairValue::ShiGeDiff: return b - c;
    case PairValue::BaiShiSum: return a + b;
    case PairValue::BaiGeSum: return a + c;
    case PairValue::ShiGeSum: return b + c;
    // For 389: (3+8)%10 + (8+9)%10 + (3+9)%10 = 1 + 7 + 2 = 10.
    case PairValue::TailSumTotal: return (a + b) % 10 + (b + c) % 10 + (a + c) % 10;
    case PairValue::DiffTotal: return std::abs(a - b) + std::abs(b - c) + std::abs(a - c);
    // Precedence makes this a + (2b mod 10) + (3c mod 10); for 389: 3 + 6 + 7 = 16.
    case PairValue::WeightedSum: return a + 2 * b % 10 + 3 * c % 10;
    }
    // Reached only for a value outside the enumeration.
    return 0;
}

int GroupPairIndex(int low, int high)
{
    // Row low holds 10 - low pairs, so this gives the box of pair (low, high) in the 55-box order:
    // (0,0) is 0, (1,1) is 10, and (2,5) is 20 - 1 + 3 = 22.
    return low * 10 - low * (low - 1) / 2 + (high - low);
}

// 1 for a digit of the first group of an arrangement caption (大 or 单), 0 for the second.
using GroupOfDigit = bool (*)(int digit);

void KillArrangements(NumberList& list, const std::array<bool, 8>& ticks, const std::array<std::string_view, 8>& captions,
                      std::string_view firstGroup, GroupOfDigit inFirstGroup)
{
    // Patterns as three bits, one per position, set where the digit is of the first group.
    std::bitset<8> killed;
    for (std::size_t box = 0; box < ticks.size(); ++box) {
        if (!ticks[box])
            continue;
        // Slices the caption by the byte length of firstGroup, so each k*size step lands on a
        // whole character. Both group characters of a caption take that many bytes. For example,
        // 大小大 sets bits 0 and 2, giving pattern 5.
        unsigned pattern = 0;
        for (std::size_t k = 0; k < 3; ++k)
            if (captions[box].substr(k * firstGroup.size(), firstGroup.size()) == firstGroup)
                pattern |= 1u << k;
        killed.set(pattern);
    }
    if (killed.none())
        return;
    list.killIf([&](Number n) {
        const ThreeDigits d(n);
        // Bit 0 is 百, bit 1 is 十 and bit 2 is 个, matching the caption order. For example, 907
        // gives 1 | 0 | 4 = 5, the same pattern as 大小大.
        return killed.test(inFirstGroup(d.bai) | inFirstGroup(d.shi) << 1 | inFirstGroup(d.ge) << 2);
    });
}

bool IsContinuationByte(char c)
{
    // Bytes of the form 10xxxxxx continue a UTF-8 character; all other bytes start one.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The pairs (first digit × 10 + second) named by the ten slots of a combination box. Slot k
// holds characters 3k-2 and 3k-1; the characters between them separate and are never read.
std::bitset<100> TwoDigitCombosOf(std::string_view text)
{
    constexpr int kSlots = 10;
    constexpr int kCharactersRead = 3 * kSlots - 1;
    // The single byte of each of the first characters, or 0 for a character of more bytes.
    char characters[kCharactersRead] = {};
    int count = 0;
    // Only lead bytes advance count, so at most 29 characters are read and the text beyond them is
    // ignored.
    for (std::size_t i = 0; i < text.size() && count < kCharactersRead; ++i) {
        if (IsContinuationByte(text[i]))
            continue;
        // A lead byte followed by a continuation byte starts a multi-byte character; storing 0 for
        // it means it never passes the digit test.
        const bool single = i + 1 == text.size() || !IsContinuationByte(text[i + 1]);
        characters[count++] = single ? text[i] : '\0';
    }
    std::bitset<100> combos;
    // Slot k reads indexes 3k and 3k+1. "12,34" gives pairs 12 and 34, while "1 2" gives none
    // because slot 0 reads '1' and ' '.
    for (int k = 0; k < kSlots; ++k) {
        const char first = characters[3 * k], second = characters[3 * k + 1];
        if (first >= '0' && first <= '9' && second >= '0' && second <= '9')
            combos.set(static_cast<std::size_t>((first - '0') * 10 + (second - '0')));
    }
    return combos;
}

}  // namespace

NumberList ThreeStarStartList(const ThreeStarSettings& settings)
{
    return settings.useOwnBase ? settings.ownBase : NumberList::All(3);
}

void FilterDigitSetOne(NumberList& list, const ThreeStarSettings& settings)
{
    // Without 选择框60, stage 1 applies the same count rule as stage 2.
    if (!settings.atLeastTwoBankers) {
        KeepByPickedCount(list, settings.bankerSetOne);
        return;
    }
    // Drawn from the lookup lists, but only numbers of the start list are kept.
    Marks inBase;
    Mark(inBase, list);
    const Digits picked = DigitsOf(settings.bankerSetOne.digits);
    const ThreeStarLookupLists& lookups = ThreeStarLookups();
    NumberList out(3);
    // Three different digits need two picked digits, and a repeated digit needs one. With {1,2}
    // picked, 123 and 114 stay and 134 goes; with nothing picked, the list becomes empty.
    for (Number n : lookups.groupSix)
        if (inBase.test(n) && PickedCount(ThreeDigits(n), picked) >= 2)
            out.append(n);
    for (Number n : lookups.groupThree)
        if (inBase.test(n) && PickedCount(ThreeDigits(n), picked) >= 1)
            out.append(n);
    list = std::move(out);
}

void FilterDigitSetTwo(NumberList& list, const ThreeStarSettings& settings)
{
    KeepByPickedCount(list, settings.bankerSetTwo);
}

void KillPositionsAndPairValues(NumberList& list, const ThreeStarSettings& settings)
{
    std::array<Digits, 3> positions;
    bool any = false;
    for (std::size_t p = 0; p < positions.size(); ++p) {
        positions[p] = DigitsOf(settings.positionKills[p]);
        any = any || positions[p].any();
    }
    // Only the boxes that hold a digit take part.
    std::array<std::pair<PairValue, Digits>, kPairValueCount> boxes;
    std::size_t boxCount = 0;
    for (std::size_t v = 0; v < settings.pairValueKills.size(); ++v) {
        // A box whose digit mask is empty takes no part, so boxCount may stay 0.
        const Digits digits(DigitMask(settings.pairValueKills[v]));
        if (digits.any())
            boxes[boxCount++] = {static_cast<PairValue>(v), digits};
    }
    if (!any && boxCount == 0)
        return;
    list.killIf([&](Number n) {
        const ThreeDigits d(n);
        if (Has(positions[0], d.bai) || Has(positions[1], d.shi) || Has(positions[2], d.ge))
            return true;
        for (std::size_t box = 0; box < boxCount; ++box)
            if (Has(boxes[box].second, std::abs(PairValueOf(d, boxes[box].first)) % 10))
                return true;
        return false;
    });
}

void KillSumTailsAndSpans(NumberList& list, const ThreeStarSettings& settings)
{
    Marks killed;
    const Digits tails = DigitsOf(settings.sumTailKills);
    if (tails.any())
        for (int n = 0; n < 1000; ++n)
            killed[static_cast<std::size_t>(n)] = Has(tails, ThreeDigits(static_cast<Number>(n)).sum() % 10);
    for (std::size_t span = 0; span < settings.spanKills.size(); ++span)
        if (settings.spanKills[span])
            Mark(killed, ThreeStarLookups().spans[span]);
    KillMarked(list, killed);
}

void KillSums(NumberList& list, const ThreeStarSettings& settings)
{
    if (AnyTicked(settings.sumKills))
        list.killIf([&](Number n) { return settings.sumKills[static_cast<std::size_t>(ThreeDigits(n).sum())]; });
}

void KillMixedShapes(NumberList& list, const ThreeStarSettings& settings)
{
    const MixedShapeKills& ticks = settings.mixedShapeKills;
    const ThreeStarLookupLists& lookups = ThreeStarLookups();
    // Pairs each tick with its lookup list, so every ticked shape is marked into one set and
    // killed in one pass; 组三's list includes the triples.
    const std::pair<bool, const NumberList*> shapes[] = {
        {ticks.roadZero, &lookups.roadZero},     {ticks.roadOne, &lookups.roadOne},
        {ticks.roadTwo, &lookups.roadTwo},       {ticks.straights, &lookups.straights},
        {ticks.groupThree, &lookups.groupThree}, {ticks.groupSix, &lookups.groupSix},
    };
    Marks killed;
    for (const auto& [ticked, shape] : shapes)
        if (ticked)
            Mark(killed, *shape);
    KillMarked(list, killed);
}

void KillGroupPairs(NumberList& list, const ThreeStarSettings& settings)
{
    const auto& ticks = settings.groupPairKills;
    auto ticked = [&ticks](int x, int y) {
        // Orders the two digits so low <= high before indexing; digits 5 and 2 both read box 22,
        // "25".
        return ticks[static_cast<std::size_t>(x <= y ? GroupPairIndex(x, y) : GroupPairIndex(y, x))];
    };
    if (!AnyTicked(ticks))
        return;
    list.killIf([&](Number n) {
        const ThreeDigits d(n);
        // A match in any of the three position pairs kills the number; box "25" kills 205, 520 and
        // 255.
        return ticked(d.bai, d.shi) || ticked(d.bai, d.ge) || ticked(d.shi, d.ge);
    });
}

void KillGarbageLists(NumberList& list, const ThreeStarSettings& settings)
{
    Marks killed;
    Mark(killed, settings.junkList);
    const auto& boxes = settings.junkCompound;
    // The compound counts only when all three boxes hold text. A box that holds text but no digits
    // gives an empty mask, and then the compound kills nothing.
    if (!boxes[0].empty() && !boxes[1].empty() && !boxes[2].empty()) {
        const Digits bai(DigitMask(boxes[0])), shi(DigitMask(boxes[1])), ge(DigitMask(boxes[2]));
        for (int n = 0; n < 1000; ++n) {
            const ThreeDigits d(static_cast<Number>(n));
            if (Has(bai, d.bai) && Has(shi, d.shi) && Has(ge, d.ge))
                killed.set(static_cast<std::size_t>(n));
        }
    }
    KillMarked(list, killed);
}

void KillSizeArrangements(NumberList& list, const ThreeStarSettings& settings)
{
    // 大 is a digit of 5 to 9.
    KillArrangements(list, settings.sizePatternKills, kSizePatterns, "大", [](int digit) { return digit >= 5; });
}

void KillParityArrangements(NumberList& list, const ThreeStarSettings& settings)
{
    // 单 is an odd digit.
    KillArrangements(list, settings.parityPatternKills, kParityPatterns, "单", [](int digit) { return digit % 2 == 1; });
}

void KillTwoDigitCombos(NumberList& list, const ThreeStarSettings& settings, DigitPair pair)
{
    const std::bitset<100> combos = TwoDigitCombosOf(settings.twoDigitComboKills[static_cast<std::size_t>(pair)]);
    if (combos.none())
        return;
    // Maps the pair to its two position indexes for ThreeDigits::operator[]: 百十 is 0,1; 百个 is 0,2;
    // 十个 is 1,2.
    const int first = pair == DigitPair::ShiGe ? 1 : 0;
    const int second = pair == DigitPair::BaiShi ? 1 : 2;
    list.killIf([&](Number n) {
        const ThreeDigits d(n);
        // With slot "47" in the 十个 box, 347 is killed and 437 is not.
        return combos.test(static_cast<std::size_t>(d[first] * 10 + d[second]));
    });
}

void KeepPairSumCounts(NumberList& list, const ThreeStarSettings& settings, PairSumGroup group)
{
    const PairSumKeep& keep = settings.pairSumKeeps[static_cast<std::size_t>(group)];
    const Digits ticked = DigitsOf(keep.digits);
    if (ticked.none())
        return;
    list.keepIf([&](Number n) {
        const ThreeDigits d(n);
        // Each 合数 is the units digit of the sum of two positions.
        const int baiShi = (d.bai + d.shi) % 10, baiGe = (d.bai + d.ge) % 10, shiGe = (d.shi + d.ge) % 10;
        const int a = group == PairSumGroup::BaiGeAndShiGe ? baiGe : baiShi;
        const int b = group == PairSumGroup::BaiShiAndBaiGe ? baiGe : shiGe;
        // The count, 0 to 2, indexes keepCounts. With {3} ticked in BaiShiAndBaiGe and only 必出1个
        // ticked, 127 has 合数 3 and 8, counts 1, and is kept.
        return keep.keepCounts[static_cast<std::size_t>(Has(ticked, a) + Has(ticked, b))];
    });
}

void KillRoadPatterns(NumberList& list, const ThreeStarSettings& settings)
{
    const auto& ticks = settings.roadPatternKills;
    if (!AnyTicked(ticks))
        return;
    list.killIf([&](Number n) {
        const ThreeDigits d(n);
        // The index is the road pattern read as base 3, the same order as RoadPatternCaption; 147
        // has roads 1,1,1 and reads box 13.
        return ticks[static_cast<std::size_t>(d.bai % 3 * 9 + d.shi % 3 * 3 + d.ge % 3)];
    });
}

}  // namespace karovi
