/*
 * Reads bet numbers of width 2 or 3 out of free text, combines lists, and formats lists and their
 * counts as text. Parsing goes through ForEachNumber, which yields every digit window of the width
 * that the patterns accept. The set operations turn lists into 1000-bit marks, so a membership
 * test costs one bit. KnownMarked then walks a reference list, so results come out in that list's
 * order. Lists built by append end in a blank; All, Deduplicated and NumberText set the ending
 * themselves through setBlankAfterLast.
 */
#include "common/NumberList.h"

#include <array>
#include <bitset>
#include <cassert>
#include <charconv>
#include <cstddef>

namespace karovi {
namespace {

using Marks = std::bitset<1000>;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsSeparator(char c)
{
    return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n';
}

// Repeats collapse to one bit. append asserts every number is below 1000, so each bit index fits.
Marks MarksOf(const NumberList& list)
{
    Marks marks;
    for (Number n : list)
        marks.set(n);
    return marks;
}

// Calls found(number) for every number of the given width that the text holds by the patterns,
// in the order they stand and as often as they stand there.
template <class Found>
void ForEachNumber(std::string_view text, int width, ItemPatterns patterns, Found found)
{
    const std::size_t size = text.size();
    const std::size_t w = static_cast<std::size_t>(width);
    // `run` counts the digits that end at position i.
    std::size_t run = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (!IsDigit(text[i])) {
            run = 0;
            continue;
        }
        // run keeps counting past the width, so every window of width digits that ends at i is
        // tried. For "1234," at width 3, i=2 gives 123, which is rejected because '4' follows and
        // nothing precedes it. i=3 gives 234, which is accepted because ',' follows.
        if (++run < w)
            continue;
        const std::size_t first = i + 1 - w;
        // A window at the very start of the text counts only through the separator or end after
        // it, because first > 0 guards the byte before.
        const bool counts = patterns == ItemPatterns::Anywhere || i + 1 == size || IsSeparator(text[i + 1])
                            || (first > 0 && IsSeparator(text[first - 1]));
        if (!counts)
            continue;
        std::size_t value = 0;
        // At most three digits, so the value stays below 1000 and fits both Number and the bitset.
        for (std::size_t k = first; k <= i; ++k)
            value = value * 10 + static_cast<std::size_t>(text[k] - '0');
        found(static_cast<Number>(value));
    }
}

// The numbers of the given width that the text holds by the patterns.
Marks FindNumbers(std::string_view text, int width, ItemPatterns patterns)
{
    Marks found;
    ForEachNumber(text, width, patterns, [&found](Number n) { found.set(n); });
    return found;
}

// The result follows known's order and keeps known's repeats. A marked number absent from known is
// dropped. Because the result is built by append, it ends in a blank.
NumberList KnownMarked(const NumberList& known, const Marks& marks)
{
    NumberList out(known.width());
    for (Number n : known)
        if (marks.test(n))
            out.append(n);
    return out;
}

}  // namespace

NumberList::NumberList(int width) : m_width(width)
{
    assert(width == 2 || width == 3);
}

NumberList::NumberList(int width, std::initializer_list<Number> numbers) : NumberList(width)
{
    for (Number n : numbers)
        append(n);
}

NumberList NumberList::All(int width)
{
    NumberList list(width);
    list.m_numbers.resize(static_cast<std::size_t>(list.range()));
    for (std::size_t n = 0; n < list.m_numbers.size(); ++n)
        list.m_numbers[n] = static_cast<Number>(n);
    list.m_blankAfterLast = width == 3;
    return list;
}

bool NumberList::contains(Number number) const
{
    for (Number n : m_numbers)
        if (n == number)
            return true;
    return false;
}

void NumberList::append(Number number)
{
    assert(number < range());
    m_numbers.push_back(number);
}

std::string NumberList::text() const
{
    std::string out;
    out.reserve(m_numbers.size() * static_cast<std::size_t>(m_width + 1));
    for (Number n : m_numbers) {
        if (m_width == 3)
            out.push_back(static_cast<char>('0' + n / 100));
        // For width 3, 7 gives '0','0','7'; for width 2, 42 gives '4','2'.
        out.push_back(static_cast<char>('0' + n / 10 % 10));
        out.push_back(static_cast<char>('0' + n % 10));
        out.push_back(' ');
    }
    // Only the final blank is taken back, so "007 " becomes "007"; an empty list stays empty.
    if (!m_blankAfterLast && !out.empty())
        out.pop_back();
    return out;
}

std::string NumberText(Number number, int width)
{
    NumberList one(width, {number});
    one.setBlankAfterLast(false);
    return one.text();
}

NumberList KeepKnownItems(std::string_view text, const NumberList& known, ItemPatterns patterns)
{
    return KnownMarked(known, FindNumbers(text, known.width(), patterns));
}

NumberList ReadNumberList(std::string_view text, int width, ItemPatterns patterns)
{
    // All lists every number once in ascending order, so the result is ascending and free of
    // repeats, however often the text repeats them.
    return KeepKnownItems(text, NumberList::All(width), patterns);
}

NumberList ReadNumbersInOrder(std::string_view text, int width, ItemPatterns patterns)
{
    NumberList out(width);
    ForEachNumber(text, width, patterns, [&out](Number n) { out.append(n); });
    return out;
}

NumberList MergeLists(const NumberList& a, const NumberList& b, const NumberList& known)
{
    // This is a union of marks filtered through known. Repeats within or across a and b collapse,
    // and numbers not in known are lost.
    return KnownMarked(known, MarksOf(a) | MarksOf(b));
}

NumberList IntersectLists(const NumberList& a, const NumberList& b)
{
    const Marks inB = MarksOf(b);
    NumberList out(a.width());
    for (Number n : a)
        if (inB.test(n))
            out.append(n);
    return out;
}

NumberList SubtractList(const NumberList& minuend, const NumberList& subtrahend)
{
    const Marks taken = MarksOf(subtrahend);
    // Copying first keeps the minuend's width and blank ending; killIf sets the blank only when
    // the last number goes.
    NumberList out = minuend;
    out.killIf([&taken](Number n) { return taken.test(n); });
    return out;
}

NumberList Deduplicated(const NumberList& list)
{
    Marks seen;
    NumberList out(list.width());
    for (Number n : list) {
        if (seen.test(n))
            continue;
        seen.set(n);
        out.append(n);
    }
    out.setBlankAfterLast(false);
    return out;
}

NumberList RunListOperation(ListOperation operation, const NumberList& a, const NumberList& b, const NumberList& known)
{
    switch (operation) {
    case ListOperation::AMinusB: return SubtractList(a, b);
    case ListOperation::BMinusA: return SubtractList(b, a);
    case ListOperation::Merge: return MergeLists(a, b, known);
    case ListOperation::Intersect: return IntersectLists(a, b);
    }
    // Reached only for a value outside the four enumerators; gives an empty list of a's width.
    return NumberList(a.width());
}

std::string CountText(CountLabel label, int count)
{
    static constexpr std::string_view kTexts[][2] = {
        {"一共输入了:", "注!"}, {"大底注数：", "注！"}, {"交集后剩余:", "注！"},
        {"本次缩水剩余(", ")注"}, {"剩余", "组！"}, {"", "注！"},
    };
    // Rows follow CountLabel's order, so the enum value picks the row: CountText(Groups, 5) gives
    // "剩余5组！".
    const auto& [before, after] = kTexts[static_cast<int>(label)];
    char digits[16];
    char* end = std::to_chars(digits, digits + sizeof digits, count).ptr;
    std::string text(before);
    text.append(digits, static_cast<std::size_t>(end - digits));
    text += after;
    return text;
}

}  // namespace karovi
