/*
 * Orders draw periods by the numeric value PeriodValue reads from them, and sorts draw rows newest
 * first.
 */
#include "common/DrawSort.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/PeriodText.h"

namespace karovi {

int CompareDrawPeriods(std::string_view first, std::string_view second)
{
    std::int64_t a = PeriodValue(first), b = PeriodValue(second);
    // Gives the sign of b minus a without subtracting, so it cannot overflow; e.g. first 2 and
    // second 5 give 1 - 0 = 1.
    return (b > a) - (b < a);
}

bool SortDrawRows(DrawRows& rows)
{
    // Each key pairs a row's value with its index, so every period is parsed once and each row
    // moves only once.
    struct Key {
        std::int64_t value;
        std::size_t index;
    };
    std::vector<Key> keys;
    keys.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        keys.push_back({PeriodValue(rows[i].period), i});

    auto newerFirst = [](const Key& a, const Key& b) { return a.value > b.value; };
    // The usual case: new draws were put on top and the list is already in order.
    if (std::is_sorted(keys.begin(), keys.end(), newerFirst))
        return false;
    // The sort is stable, so rows of equal value keep their old order.
    std::stable_sort(keys.begin(), keys.end(), newerFirst);

    DrawRows sorted;
    sorted.reserve(rows.size());
    // Rows are moved out by index, and the old vector is then replaced whole.
    for (const Key& key : keys)
        sorted.push_back(std::move(rows[key.index]));
    rows = std::move(sorted);
    return true;
}

}  // namespace karovi
