#pragma once

#include <string_view>

#include "common/DrawRow.h"

namespace karovi {

// What is wrong with a draw typed by hand.
enum class DrawEntryProblem {
    None,
    Period,  // not 1 to 18 decimal digits
    Exists,  // a draw of that period is in the list already
    Digits,  // not exactly five digits 0-9
};

// A hand-added draw needs a period of digits (at most 18, so its value stays exact) that no
// row of `list` has yet (compared by value, as the list is sorted) and a digits text of exactly
// five digits 0-9. One period, one draw: a second row would give its plans twice.
DrawEntryProblem CheckDrawEntry(std::string_view period, std::string_view digits, const DrawRows& list);

// The message that tells the user what to correct ("" for None).
std::string_view DrawEntryMessage(DrawEntryProblem problem);

}  // namespace karovi
