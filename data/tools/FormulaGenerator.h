#pragma once

#include <string>
#include <vector>

namespace karovi::data {

// The formula library the program ships: a deterministic list of distinct formulas, short sums
// and products of draw digits and constants first, longer ones with parentheses, powers and
// trigonometric functions later.
std::vector<std::string> GenerateFormulaLibrary(std::size_t count);

}  // namespace karovi::data
