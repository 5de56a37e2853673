#pragma once

#include <array>
#include <cstdint>

#include "tools2/TwoStarRules.h"

namespace karovi {

enum class PairPosition { Tens, Units };  // 十位, 个位

// The digits the user has killed by position with the two rows of digit buttons. A killed
// digit removes every pair that holds it at that position.
class TwoStarDigitKills {
public:
    bool killed(PairPosition position, int digit) const { return (row(position) >> digit) & 1u; }
    void toggle(PairPosition position, int digit) { row(position) ^= static_cast<std::uint16_t>(1u << digit); }
    void clear(PairPosition position) { row(position) = 0; }
    bool any() const { return (m_rows[0] | m_rows[1]) != 0; }

    // Every pair with a killed digit at its position.
    PairSet pairs() const;

private:
    std::uint16_t row(PairPosition position) const { return m_rows[static_cast<int>(position)]; }
    std::uint16_t& row(PairPosition position) { return m_rows[static_cast<int>(position)]; }

    std::array<std::uint16_t, 2> m_rows{};
};

}  // namespace karovi
