#pragma once

#include <array>
#include <cmath>
#include <string_view>

namespace karovi {

// A function a formula can call: its name as it stands in the text, with its "(", and its
// value for an argument in radians.
struct FormulaFunction {
    std::string_view name;
    double (*ofRadians)(double);
};

// In the order the functions step takes their names: "ctg(" before "tg(", so that the "tg("
// inside "ctg(" is never taken for a tangent. Names are matched in lower case only.
inline constexpr std::array<FormulaFunction, 4> kFormulaFunctions{{
    {"sin(", [](double x) { return std::sin(x); }},
    {"cos(", [](double x) { return std::cos(x); }},
    {"ctg(", [](double x) { return 1.0 / std::tan(x); }},
    {"tg(", [](double x) { return std::tan(x); }},
}};

// The function's value at x, taken in radians or in degrees. Degrees are turned into radians
// with pi cut to ten places, multiplied first and divided by 180 after.
inline double FunctionValue(const FormulaFunction& function, double x, bool radians)
{
    return function.ofRadians(radians ? x : x * 3.1415926535 / 180);
}

}  // namespace karovi
