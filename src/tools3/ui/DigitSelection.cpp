/*
 * Keeps each row's picked flags for digits 0 to 9 and emits changed for every flag that flips;
 * clear emits only for digits that were picked.
 */
#include "tools3/ui/DigitSelection.h"

namespace karovi {

void DigitSelection::toggle(DigitRow row, int digit)
{
    bool& picked = m_rows[index(row)][static_cast<std::size_t>(digit)];
    picked = !picked;
    emit changed(row, digit, picked);
}

void DigitSelection::clear(DigitRow row)
{
    DigitChoice& digits = m_rows[index(row)];
    for (int digit = 0; digit < 10; ++digit) {
        if (digits[static_cast<std::size_t>(digit)]) {
            digits[static_cast<std::size_t>(digit)] = false;
            emit changed(row, digit, false);
        }
    }
}

}  // namespace karovi
