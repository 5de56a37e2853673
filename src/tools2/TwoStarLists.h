#pragma once

#include <string>
#include <string_view>

#include "common/NumberList.h"

namespace karovi {

// A two-digit list the user typed, pasted or loaded, read as the two-star window reads every
// input: each pair found anywhere in the text (also inside longer runs of digits), once, in
// ascending order.
NumberList ReadTwoStarList(std::string_view text);

// One operation of the page 号码交集 on the texts of A and B. The merge keeps only pairs of
// `startList`, the start list of the last filter run.
NumberList RunTwoStarListOperation(ListOperation operation, std::string_view a, std::string_view b,
                                   std::string_view startList);

}  // namespace karovi
