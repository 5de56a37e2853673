#pragma once

#include "common/NumberList.h"
#include "tools3/ThreeStarSettings.h"

namespace karovi {

// The stages of the three-star filter. Each narrows a three-digit list in place by what the
// settings choose and leaves it unchanged when nothing of its own is chosen. A kill removes
// every occurrence of a number; a keep rebuilds the list from the numbers it keeps. Neither
// reorders the list, except stage 1's 选择框60 rule, which orders by the lookup lists.

// The list a run starts from: the user's 大底 when 选择框_大底 is ticked, else 000 to 999.
NumberList ThreeStarStartList(const ThreeStarSettings& settings);

// Stage 1, 胆码组1 on the start list. With digits picked, keeps the numbers whose count of
// different picked digits has its 出n个 box ticked. With 选择框60 ticked it gives instead the
// numbers of the start list with three different digits of which at least two are picked, then
// those with a repeated digit of which at least one is picked, each group in lookup-list order.
void FilterDigitSetOne(NumberList& list, const ThreeStarSettings& settings);
// Stage 2, 胆码组2, the count rule alone.
void FilterDigitSetTwo(NumberList& list, const ThreeStarSettings& settings);

// Stage 3: a picked digit in a position row kills the numbers with that digit there; a digit in
// a value box kills the numbers whose value ends in it (a difference by its absolute value).
void KillPositionsAndPairValues(NumberList& list, const ThreeStarSettings& settings);

// Stage 4: the ticked units digits of the digit sum and the ticked spans.
void KillSumTailsAndSpans(NumberList& list, const ThreeStarSettings& settings);
// Stage 5: the ticked digit sums.
void KillSums(NumberList& list, const ThreeStarSettings& settings);
// Stage 6: the ticked shapes of 杀混合.
void KillMixedShapes(NumberList& list, const ThreeStarSettings& settings);
// Stage 7: a ticked pair ab kills the numbers that hold a and b in two of their positions.
void KillGroupPairs(NumberList& list, const ThreeStarSettings& settings);
// Stage 8: the numbers of the junk list, and, when all three of its boxes hold text, the junk
// compound: the numbers whose 百, 十 and 个 digits each occur in the box of their position.
void KillGarbageLists(NumberList& list, const ThreeStarSettings& settings);
// Stages 9 and 10: the ticked size and parity patterns.
void KillSizeArrangements(NumberList& list, const ThreeStarSettings& settings);
void KillParityArrangements(NumberList& list, const ThreeStarSettings& settings);

// Stages 11 to 13: the box of a position pair is read as ten slots, slot k being its characters
// 3k-2 and 3k-1 (characters, not bytes); a slot whose two characters are the digits of the
// pair's positions, in order, kills the number.
void KillTwoDigitCombos(NumberList& list, const ThreeStarSettings& settings, DigitPair pair);

// Stages 14 to 16: with digits ticked, keeps the numbers whose count of ticked 合数 (units of
// the sum of two positions) has its 必出n个 box ticked.
void KeepPairSumCounts(NumberList& list, const ThreeStarSettings& settings, PairSumGroup group);

// Stage 17: the ticked 0/1/2-road patterns.
void KillRoadPatterns(NumberList& list, const ThreeStarSettings& settings);

}  // namespace karovi
