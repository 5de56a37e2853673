#pragma once

#include <string_view>

namespace karovi {

// What is wrong with a draw typed by hand.
enum class DrawEntryProblem {
    None,
    Period,  // not 1 to 18 decimal digits
    Digits,  // not exactly five digits 0-9
};

// A hand-added draw needs a period of digits (at most 18, so its value stays exact) and a
// digits text of exactly five digits 0-9.
DrawEntryProblem CheckDrawEntry(std::string_view period, std::string_view digits);

// The message that tells the user what to correct ("" for None).
std::string_view DrawEntryMessage(DrawEntryProblem problem);

}  // namespace karovi
