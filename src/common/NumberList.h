#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace karovi {

// A bet number of the number tools: 0 to 999 in a three-digit list, 0 to 99 in a two-digit one.
using Number = std::uint16_t;

// A list of three-digit (百十个) or two-digit (十个) bet numbers in the order they were
// produced; a number may stand more than once until a step removes the repeats.
//
// Its text form writes every number with its leading zeros and one blank after it. Only the
// last blank can be missing: the full two-digit list has none after "99", and a removal keeps
// that ending unless it takes the last number away, which leaves the blank that stood before
// it. The full three-digit list and every list built by appending end in a blank.
class NumberList {
public:
    NumberList() = default;              // an empty three-digit list
    explicit NumberList(int width);      // width 3 or 2
    NumberList(int width, std::initializer_list<Number> numbers);

    // 000 001 ... 999 (ending in a blank) or 00 01 ... 99 (without a blank after 99).
    static NumberList All(int width);

    int width() const { return m_width; }
    int count() const { return static_cast<int>(m_numbers.size()); }
    bool empty() const { return m_numbers.empty(); }
    const std::vector<Number>& numbers() const { return m_numbers; }
    auto begin() const { return m_numbers.begin(); }
    auto end() const { return m_numbers.end(); }

    // The largest number of this width plus one: 1000 or 100.
    int range() const { return m_width == 3 ? 1000 : 100; }

    bool contains(Number number) const;
    void append(Number number);

    // Removes every occurrence of the numbers the predicate picks; the rest keep their order.
    template <class Predicate>
    void killIf(Predicate kills)
    {
        const bool lastGoes = !m_numbers.empty() && kills(m_numbers.back());
        std::erase_if(m_numbers, kills);
        if (lastGoes)
            m_blankAfterLast = true;
    }
    void kill(Number number)
    {
        killIf([number](Number n) { return n == number; });
    }

    // Rebuilds the list from the numbers the predicate keeps, in order; like every built list
    // it then ends in a blank.
    template <class Predicate>
    void keepIf(Predicate keeps)
    {
        std::erase_if(m_numbers, [&keeps](Number n) { return !keeps(n); });
        m_blankAfterLast = true;
    }

    bool blankAfterLast() const { return m_blankAfterLast; }
    void setBlankAfterLast(bool blank) { m_blankAfterLast = blank; }

    // The text form, e.g. "001 002 " (empty for an empty list).
    std::string text() const;

    friend bool operator==(const NumberList&, const NumberList&) = default;

private:
    std::vector<Number> m_numbers;
    int m_width = 3;
    bool m_blankAfterLast = true;
};

// One number with its leading zeros: NumberText(7, 3) == "007".
std::string NumberText(Number number, int width);

// The digits that occur in a text (a box of digits to kill or keep), as bit d for digit d;
// other characters count for nothing.
constexpr std::uint16_t DigitMask(std::string_view text)
{
    std::uint16_t mask = 0;
    for (char c : text)
        if (c >= '0' && c <= '9')
            mask = static_cast<std::uint16_t>(mask | 1u << (c - '0'));
    return mask;
}

// Which places in a text count as a number of a list.
enum class ItemPatterns {
    // A number counts where a separator touches it on either side, or where the text ends
    // right after it. Separators are blank, tab, comma, CR and LF (so "\r\n" too). Inside a
    // longer run of digits, the digits touching a separator still count: "1234," gives 234.
    Separated,
    // Every occurrence counts, also inside longer runs of digits: "123456" gives 123, 234, 345
    // and 456.
    Anywhere,
};

// The known numbers, in their order, that the text holds by the chosen patterns. The result
// holds no number twice when `known` does not, whatever the order, repeats and other
// characters of the text; it ends in a blank. Digits are ASCII digits only.
NumberList KeepKnownItems(std::string_view text, const NumberList& known,
                          ItemPatterns patterns = ItemPatterns::Separated);

// KeepKnownItems over every number of the width, in ascending order: the normal way to read a
// list that the user typed, pasted or loaded.
NumberList ReadNumberList(std::string_view text, int width, ItemPatterns patterns = ItemPatterns::Separated);

// The numbers ReadNumberList finds, in the order they stand in the text and as often as they
// stand there: for tools that keep the user's order and repeats.
NumberList ReadNumbersInOrder(std::string_view text, int width, ItemPatterns patterns = ItemPatterns::Separated);

// The known numbers that stand in a or in b, in known order, each once.
NumberList MergeLists(const NumberList& a, const NumberList& b, const NumberList& known);

// The numbers of a that b holds too, in a's order (repeats of a kept).
NumberList IntersectLists(const NumberList& a, const NumberList& b);

// The minuend without any number of the subtrahend, in the minuend's order. Nothing taken away
// leaves the minuend as it is; nothing to take from stays nothing.
NumberList SubtractList(const NumberList& minuend, const NumberList& subtrahend);

// The first occurrence of each number, in order; the text ends without a blank.
NumberList Deduplicated(const NumberList& list);

// The operations of the number tools' buttons A排除B, B排除A, AB合并 and AB交集.
enum class ListOperation { AMinusB, BMinusA, Merge, Intersect };

// One operation on the lists A and B: SubtractList either way, MergeLists over `known`, or
// IntersectLists.
NumberList RunListOperation(ListOperation operation, const NumberList& a, const NumberList& b, const NumberList& known);

// The labels the number tools write beside a list: what they say around its count.
enum class CountLabel {
    Entered,      // "一共输入了:" N "注!"   an input box
    Base,         // "大底注数：" N "注！"   the two-star 大底 and the conversions
    Intersected,  // "交集后剩余:" N "注！"  the three-star list operations
    Remaining,    // "本次缩水剩余(" N ")注"  the two-star list operations
    Groups,       // "剩余" N "组！"         the two-star result
    Plain,        // N "注！"                the three-and-two-star intersection
};
std::string CountText(CountLabel label, int count);

}  // namespace karovi
