/*
 * Builds the captions of the 杀组选二码 and 杀012路 boxes from their indexes, inverting the index
 * formulas the stages use.
 */
#include "tools3/ThreeStarSettings.h"

#include <cassert>

namespace karovi {

std::string GroupPairCaption(int box)
{
    assert(box >= 0 && box < kGroupPairCount);
    for (char low = '0'; low <= '9'; ++low) {
        // Row low holds pairs low to 9, 10 - low of them. For box 12, row 0 takes 10, leaving 2 in
        // row 1, which gives "13".
        const int inRow = '9' - low + 1;
        if (box < inRow)
            return {low, static_cast<char>(low + box)};
        box -= inRow;
    }
    return {};
}

std::string RoadPatternCaption(int box)
{
    assert(box >= 0 && box < kRoadPatternCount);
    // For box 5: 5/9 = 0, 5/3%3 = 1, 5%3 = 2, giving "012".
    return {static_cast<char>('0' + box / 9), static_cast<char>('0' + box / 3 % 3), static_cast<char>('0' + box % 3)};
}

}  // namespace karovi
