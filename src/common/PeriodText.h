#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace karovi {

// Value of a period text as the draw list orders and counts it: full-width characters read as
// their ASCII forms, leading white space skipped, an optional sign, then the decimal digits up to
// the first other character. No digits give 0; values past the 64-bit range saturate.
std::int64_t PeriodValue(std::string_view period);

// The period after the given one: its value plus one, as decimal text ("1" after an empty text).
std::string NextPeriod(std::string_view period);

}  // namespace karovi
