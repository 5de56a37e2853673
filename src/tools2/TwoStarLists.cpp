#include "tools2/TwoStarLists.h"

#include <charconv>

namespace karovi {

NumberList ReadTwoStarList(std::string_view text) { return ReadNumberList(text, 2, ItemPatterns::Anywhere); }

NumberList RunTwoStarListOperation(ListOperation operation, std::string_view a, std::string_view b,
                                   std::string_view startList)
{
    return RunListOperation(operation, ReadTwoStarList(a), ReadTwoStarList(b), ReadTwoStarList(startList));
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
