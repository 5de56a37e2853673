/*
 * Converts between three- and two-digit lists by the last two digits (n % 100), reading the texts
 * in order with their repeats.
 */
#include "tools2/ListConversion.h"

#include "tools2/TwoStarLists.h"

namespace karovi {
namespace {

NumberList Tails(const NumberList& threeStar)
{
    // Keeps order and repeats; ThreeToTwoStar removes them by intersecting with all 100 pairs,
    // e.g. 123 and 523 both give 23, kept once.
    NumberList tails(2);
    for (Number n : threeStar)
        tails.append(static_cast<Number>(n % 100));
    return tails;
}

}  // namespace

NumberList ThreeToTwoStar(std::string_view threeStar)
{
    return IntersectLists(NumberList::All(2), Tails(ReadNumbersInOrder(threeStar, 3)));
}

NumberList TwoToThreeStar(std::string_view twoStar)
{
    NumberList threeStar(3);
    for (Number pair : ReadNumbersInOrder(twoStar, 2))
        for (Number hundreds = 0; hundreds < 10; ++hundreds)
            threeStar.append(static_cast<Number>(hundreds * 100 + pair));
    return threeStar;
}

NumberList IntersectThreeWithTwoStar(std::string_view threeStar, std::string_view twoStar)
{
    // The pairs are only looked up, so they are read as a set.
    const NumberList pairs = ReadNumberList(twoStar, 2);
    NumberList kept(3);
    for (Number n : ReadNumbersInOrder(threeStar, 3))
        if (pairs.contains(static_cast<Number>(n % 100)))
            kept.append(n);
    return kept;
}

}  // namespace karovi
