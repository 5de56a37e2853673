/*
 * Kills every pair whose tens or units digit is killed in its row.
 */
#include "tools2/TwoStarDigitKills.h"

namespace karovi {

PairSet TwoStarDigitKills::pairs() const
{
    PairSet set = PairSet::Grid(m_rows[0], 0x3FF);
    set |= PairSet::Grid(0x3FF, m_rows[1]);
    return set;
}

}  // namespace karovi
