#include "tools2/TwoStarLists.h"

#include <charconv>

namespace karovi {

NumberList ReadTwoStarList(std::string_view text) { return ReadNumberList(text, 2, ItemPatterns::Anywhere); }

NumberList RunTwoStarListOperation(TwoStarListOperation operation, std::string_view a, std::string_view b,
                                   std::string_view startList)
{
    const NumberList listA = ReadTwoStarList(a);
    const NumberList listB = ReadTwoStarList(b);
    switch (operation) {
    case TwoStarListOperation::AMinusB: return SubtractList(listA, listB);
    case TwoStarListOperation::BMinusA: return SubtractList(listB, listA);
    case TwoStarListOperation::Merge: return MergeLists(listA, listB, ReadTwoStarList(startList));
    case TwoStarListOperation::Intersect: return IntersectLists(listA, listB);
    }
    return NumberList(2);
}

std::string TwoStarCountText(TwoStarCount label, int count)
{
    static constexpr std::string_view kTexts[][2] = {
        {"一共输入了:", "注!"},
        {"大底注数：", "注！"},
        {"本次缩水剩余(", ")注"},
        {"剩余", "组！"},
    };
    const auto& [before, after] = kTexts[static_cast<int>(label)];
    char digits[16];
    char* end = std::to_chars(digits, digits + sizeof digits, count).ptr;
    std::string text(before);
    text.append(digits, static_cast<std::size_t>(end - digits));
    text += after;
    return text;
}

}  // namespace karovi
