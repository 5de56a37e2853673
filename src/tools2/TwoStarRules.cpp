/*
 * Defines the eight rule groups of the two-star filter as compile-time tables. Each rule pairs a
 * check box name and label with the PairSet it kills. The set is built either as a Grid of a tens
 * mask by a units mask, or by testing all 100 pairs for a span, sum or sum tail.
 * TwoStarRuleGroupOf indexes kGroups by the id's value, so the table order must follow
 * TwoStarRuleGroupId's numbering.
 */
#include "tools2/TwoStarRules.h"

#include <bit>

namespace karovi {

int PairSet::size() const { return std::popcount(m_bits[0]) + std::popcount(m_bits[1]); }

namespace {

// Digit groups: roads 0, 1, 2; 大 小; 单 双; 质 合.
constexpr std::uint16_t kRoad0 = DigitMask("0369");
// Each family of masks splits 0–9, every digit in exactly one mask, so the rules of each grid
// group cover all 100 pairs between them.
constexpr std::uint16_t kRoad1 = DigitMask("147");
constexpr std::uint16_t kRoad2 = DigitMask("258");
constexpr std::uint16_t kBig = DigitMask("56789");
constexpr std::uint16_t kSmall = DigitMask("01234");
constexpr std::uint16_t kOdd = DigitMask("13579");
constexpr std::uint16_t kEven = DigitMask("02468");
constexpr std::uint16_t kPrime = DigitMask("12357");
constexpr std::uint16_t kComposite = DigitMask("04689");

template <typename Test>
constexpr PairSet PairsWhere(Test test)
{
    // Each pair 0–99 is tested as tens = pair / 10 and units = pair % 10, e.g. 47 as 4 and 7.
    PairSet set;
    for (int pair = 0; pair < 100; ++pair)
        if (test(pair / 10, pair % 10))
            set.add(pair);
    return set;
}

// Absolute difference: Span(2, 9) and Span(9, 2) are both 7.
constexpr int Span(int tens, int units) { return tens > units ? tens - units : units - tens; }

// The pairs whose span is one of the spans in the mask (bit k: span k).
constexpr PairSet BySpans(std::uint16_t spans)
{
    // Bit k of the mask selects span k; DigitMask("234789") used as a span mask selects spans 2,
    // 3, 4, 7, 8 and 9.
    return PairsWhere([spans](int t, int u) { return (spans >> Span(t, u) & 1u) != 0; });
}
constexpr PairSet BySpan(int span) { return BySpans(static_cast<std::uint16_t>(1u << span)); }
constexpr PairSet BySum(int sum)
{
    return PairsWhere([sum](int t, int u) { return t + u == sum; });
}
constexpr PairSet BySumTail(int tail)
{
    // Example: 4 + 9 = 13 has tail 3, the same as 0 + 3.
    return PairsWhere([tail](int t, int u) { return (t + u) % 10 == tail; });
}

// A digit's road is digit % 3; rule 00 kills pairs with both digits in 0369, e.g. 36 and 90.
constexpr TwoStarRule kRoads[] = {
    {"选择框_路00", "00", PairSet::Grid(kRoad0, kRoad0)}, {"选择框_路01", "01", PairSet::Grid(kRoad0, kRoad1)},
    {"选择框_路02", "02", PairSet::Grid(kRoad0, kRoad2)}, {"选择框_路10", "10", PairSet::Grid(kRoad1, kRoad0)},
    {"选择框_路11", "11", PairSet::Grid(kRoad1, kRoad1)}, {"选择框_路12", "12", PairSet::Grid(kRoad1, kRoad2)},
    {"选择框_路20", "20", PairSet::Grid(kRoad2, kRoad0)}, {"选择框_路21", "21", PairSet::Grid(kRoad2, kRoad1)},
    {"选择框_路22", "22", PairSet::Grid(kRoad2, kRoad2)},
};

// The five shapes split the 100 pairs by span.
constexpr TwoStarRule kShapes[] = {
    {"选择框_对子", "对子", BySpan(0)},
    {"选择框_连号", "连号", BySpan(1)},
    {"选择框_杂号", "杂号", BySpans(DigitMask("234789"))},
    {"选择框_假对", "假对", BySpan(5)},
    {"选择框_假连", "假连", BySpan(6)},
};

// 大 is 5–9 and 小 is 0–4, so 大小 kills pairs such as 72.
constexpr TwoStarRule kSizes[] = {
    {"选择框_大大", "大大", PairSet::Grid(kBig, kBig)},
    {"选择框_大小", "大小", PairSet::Grid(kBig, kSmall)},
    {"选择框_小大", "小大", PairSet::Grid(kSmall, kBig)},
    {"选择框_小小", "小小", PairSet::Grid(kSmall, kSmall)},
};

constexpr TwoStarRule kParities[] = {
    {"选择框_单单", "单单", PairSet::Grid(kOdd, kOdd)},
    {"选择框_单双", "单双", PairSet::Grid(kOdd, kEven)},
    {"选择框_双单", "双单", PairSet::Grid(kEven, kOdd)},
    {"选择框_双双", "双双", PairSet::Grid(kEven, kEven)},
};

constexpr TwoStarRule kPrimes[] = {
    {"选择框_质质", "质质", PairSet::Grid(kPrime, kPrime)},
    {"选择框_质合", "质合", PairSet::Grid(kPrime, kComposite)},
    {"选择框_合合", "合合", PairSet::Grid(kComposite, kComposite)},
    {"选择框_合质", "合质", PairSet::Grid(kComposite, kPrime)},
};

// Span rules overlap the shapes, e.g. span 0 kills the same ten pairs as 对子; ticked boxes are
// unioned in TwoStarKilledPairs.
constexpr TwoStarRule kSpans[] = {
    {"选择框_杀跨度0", "0", BySpan(0)}, {"选择框_杀跨度1", "1", BySpan(1)}, {"选择框_杀跨度2", "2", BySpan(2)},
    {"选择框_杀跨度3", "3", BySpan(3)}, {"选择框_杀跨度4", "4", BySpan(4)}, {"选择框_杀跨度5", "5", BySpan(5)},
    {"选择框_杀跨度6", "6", BySpan(6)}, {"选择框_杀跨度7", "7", BySpan(7)}, {"选择框_杀跨度8", "8", BySpan(8)},
    {"选择框_杀跨度9", "9", BySpan(9)},
};

// Sums run from 0 to 18: sum 9 has ten pairs (09 to 90), sums 0 and 18 one each (00, 99).
constexpr TwoStarRule kSums[] = {
    {"选择框_和值00", "00", BySum(0)},   {"选择框_和值01", "01", BySum(1)},   {"选择框_和值02", "02", BySum(2)},
    {"选择框_和值03", "03", BySum(3)},   {"选择框_和值04", "04", BySum(4)},   {"选择框_和值05", "05", BySum(5)},
    {"选择框_和值06", "06", BySum(6)},   {"选择框_和值07", "07", BySum(7)},   {"选择框_和值08", "08", BySum(8)},
    {"选择框_和值09", "09", BySum(9)},   {"选择框_和值10", "10", BySum(10)}, {"选择框_和值11", "11", BySum(11)},
    {"选择框_和值12", "12", BySum(12)}, {"选择框_和值13", "13", BySum(13)}, {"选择框_和值14", "14", BySum(14)},
    {"选择框_和值15", "15", BySum(15)}, {"选择框_和值16", "16", BySum(16)}, {"选择框_和值17", "17", BySum(17)},
    {"选择框_和值18", "18", BySum(18)},
};

// Each tail kills ten pairs, e.g. tail 0 kills 00 and the nine pairs summing to 10.
constexpr TwoStarRule kSumTails[] = {
    {"选择框_杀合尾0", "0", BySumTail(0)}, {"选择框_杀合尾1", "1", BySumTail(1)},
    {"选择框_杀合尾2", "2", BySumTail(2)}, {"选择框_杀合尾3", "3", BySumTail(3)},
    {"选择框_杀合尾4", "4", BySumTail(4)}, {"选择框_杀合尾5", "5", BySumTail(5)},
    {"选择框_杀合尾6", "6", BySumTail(6)}, {"选择框_杀合尾7", "7", BySumTail(7)},
    {"选择框_杀合尾8", "8", BySumTail(8)}, {"选择框_杀合尾9", "9", BySumTail(9)},
};

// In TwoStarRuleGroupId order; each entry gives the id, a label, the group box and clear button
// object names, and its rules.
constexpr TwoStarRuleGroup kGroups[kTwoStarRuleGroupCount] = {
    {TwoStarRuleGroupId::Roads, "杀012路", "分组框4", "按钮_012路清", kRoads},
    {TwoStarRuleGroupId::Shapes, "杀条件", "分组框12", "按钮_类型清", kShapes},
    {TwoStarRuleGroupId::Sizes, "杀大小", "分组框7", "按钮_大小清", kSizes},
    {TwoStarRuleGroupId::Parities, "杀单双", "分组框18", "按钮_单双清", kParities},
    {TwoStarRuleGroupId::Primes, "杀质合", "分组框19", "按钮_质合清", kPrimes},
    {TwoStarRuleGroupId::Spans, "杀跨度", "分组框6", "按钮_跨度清", kSpans},
    {TwoStarRuleGroupId::Sums, "杀和值", "分组框5", "按钮_和值清", kSums},
    {TwoStarRuleGroupId::SumTails, "杀合尾", "分组框16", "按钮_合尾清", kSumTails},
};

}  // namespace

// The array converts to a fixed-extent span, so callers walk all kTwoStarRuleGroupCount groups in
// table order.
std::span<const TwoStarRuleGroup, kTwoStarRuleGroupCount> TwoStarRuleGroups() { return kGroups; }

const TwoStarRuleGroup& TwoStarRuleGroupOf(TwoStarRuleGroupId id) { return kGroups[static_cast<int>(id)]; }

}  // namespace karovi
