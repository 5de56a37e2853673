/*
 * Builds the shape lists once by classifying each number 0 to 999 by how many of its digit pairs
 * are equal, its span, and its digit roads, and by whether it is three consecutive digits.
 * ThreeStarLookups holds the result in a function-local static, so the build runs on the first
 * call.
 */
#include "tools3/LookupLists.h"

#include "tools3/ThreeDigits.h"

namespace karovi {
namespace {

bool InRoad(int digit, int road)
{
    return digit % 3 == road;
}

ThreeStarLookupLists Build()
{
    ThreeStarLookupLists lists;
    NumberList triples;
    for (int n = 0; n < 1000; ++n) {
        const Number number = static_cast<Number>(n);
        const ThreeDigits d(number);
        // Three equal pairs is a triple and one equal pair is exactly two equal digits. Zero means
        // three different digits; two equal pairs cannot occur.
        const int equalPairs = (d.bai == d.shi) + (d.bai == d.ge) + (d.shi == d.ge);
        if (equalPairs == 3)
            triples.append(number);
        else if (equalPairs == 1)
            lists.groupThree.append(number);
        else
            lists.groupSix.append(number);
        lists.spans[static_cast<std::size_t>(d.span())].append(number);
        for (int road = 0; road < 3; ++road) {
            if (InRoad(d.bai, road) && InRoad(d.shi, road) && InRoad(d.ge, road))
                (road == 0 ? lists.roadZero : road == 1 ? lists.roadOne : lists.roadTwo).append(number);
        }
        // Three different digits with span 2 are consecutive, as in 213; 890 has span 9 and is
        // not.
        if (equalPairs == 0 && d.span() == 2)
            lists.straights.append(number);
    }
    // Appended after the 270 two-equal numbers, so groupThree ends with the triples.
    for (Number n : triples)
        lists.groupThree.append(n);
    return lists;
}

}  // namespace

const ThreeStarLookupLists& ThreeStarLookups()
{
    static const ThreeStarLookupLists lists = Build();
    return lists;
}

}  // namespace karovi
