#pragma once

#include <array>

#include "common/NumberList.h"

namespace karovi {

// The three-digit numbers of one shape each, in ascending order (only the 组三 list puts its
// ten triples last). Stages that kill or pick a whole shape walk these lists.
struct ThreeStarLookupLists {
    NumberList groupThree;             // exactly two equal digits (270), then 000 111 ... 999
    NumberList groupSix;               // three different digits (720)
    std::array<NumberList, 10> spans;  // spans[n]: largest digit minus smallest is n
    NumberList roadZero;               // all digits in 0369 (64)
    NumberList roadOne;                // all digits in 147 (27)
    NumberList roadTwo;                // all digits in 258 (27)
    NumberList straights;              // three consecutive digits in any order; 9 and 0 are not (48)
};

// Built on first use and never changed, so any thread may read them.
const ThreeStarLookupLists& ThreeStarLookups();

}  // namespace karovi
