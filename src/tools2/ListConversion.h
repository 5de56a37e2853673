#pragma once

#include <string>
#include <string_view>

#include "common/NumberList.h"

namespace karovi {

// The conversions between three-digit (三星) and two-digit (二星) lists. The texts are read as
// the number tools read typed or pasted lists: numbers between blanks, tabs, commas or line
// breaks.

// 三星转二星: the last two digits of the three-digit numbers, each once, ascending.
NumberList ThreeToTwoStar(std::string_view threeStar);

// 二星转三星: every pair, in the list's order and as often as it stands there, with the
// prefixes 0 to 9.
NumberList TwoToThreeStar(std::string_view twoStar);

// 二星三星交集: the three-digit numbers whose last two digits stand in the two-star list, in
// the three-star list's order and with its repeats.
NumberList IntersectThreeWithTwoStar(std::string_view threeStar, std::string_view twoStar);

}  // namespace karovi
