#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/NumberList.h"

namespace karovi {

// A set of two-digit pairs 00 to 99; the pair "TU" is number 10 * T + U.
class PairSet {
public:
    constexpr void add(int pair) { m_bits[pair >> 6] |= std::uint64_t{1} << (pair & 63); }
    constexpr bool contains(int pair) const { return (m_bits[pair >> 6] >> (pair & 63)) & 1u; }
    constexpr PairSet& operator|=(const PairSet& other)
    {
        m_bits[0] |= other.m_bits[0];
        m_bits[1] |= other.m_bits[1];
        return *this;
    }
    constexpr bool empty() const { return (m_bits[0] | m_bits[1]) == 0; }
    int size() const;
    constexpr bool operator==(const PairSet&) const = default;

    // The pairs whose 十位 digit is in `tens` and whose 个位 digit is in `units` (bit d: digit d).
    static constexpr PairSet Grid(std::uint16_t tens, std::uint16_t units)
    {
        PairSet set;
        for (int pair = 0; pair < 100; ++pair)
            if ((tens >> (pair / 10) & 1u) && (units >> (pair % 10) & 1u))
                set.add(pair);
        return set;
    }

private:
    std::array<std::uint64_t, 2> m_bits{};
};

// One check box of the two-star filter window and the pairs it kills when ticked.
struct TwoStarRule {
    std::string_view box;      // objectName, e.g. "选择框_路01"
    std::string_view caption;  // e.g. "01"
    PairSet pairs;
};

// The check-box groups of the window, in the order in which the filter run applies them.
enum class TwoStarRuleGroupId { Roads, Shapes, Sizes, Parities, Primes, Spans, Sums, SumTails };
inline constexpr int kTwoStarRuleGroupCount = 8;

struct TwoStarRuleGroup {
    TwoStarRuleGroupId id;
    std::string_view caption;      // group caption, e.g. "杀012路"
    std::string_view groupBox;     // objectName of the group
    std::string_view clearButton;  // objectName of its "清" button
    std::span<const TwoStarRule> rules;
};

// All check-box groups, indexed by TwoStarRuleGroupId.
std::span<const TwoStarRuleGroup, kTwoStarRuleGroupCount> TwoStarRuleGroups();
const TwoStarRuleGroup& TwoStarRuleGroupOf(TwoStarRuleGroupId id);

}  // namespace karovi
