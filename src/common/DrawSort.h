#pragma once

#include <string_view>

#include "common/DrawRow.h"

namespace karovi {

// Orders two periods for the draw list: greater than 0 when the second belongs above the first
// (its value is greater), 0 when their values are equal. Values as PeriodValue reads them.
int CompareDrawPeriods(std::string_view first, std::string_view second);

// Puts the rows newest first: descending period value, rows of equal value in their old order.
// Returns whether any row moved.
bool SortDrawRows(DrawRows& rows);

}  // namespace karovi
