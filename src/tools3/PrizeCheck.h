#pragma once

#include <string_view>

namespace karovi {

enum class PrizeCheck {
    NeedsThreeDigits,  // the entry is not a three-digit number: "请先输入3位开奖号"
    Won,               // the result box holds the number: "恭喜你，中大奖了!"
    NotFound,          // "很遗憾，未找到开奖号码!"
};

// 兑奖匹配: whether the result box holds the drawn number as one of its items. The entry must be
// three digits (blanks and line breaks around it are ignored); the items of the result text are cut at blanks,
// tabs, commas and line breaks.
PrizeCheck CheckPrize(std::string_view resultText, std::string_view drawnNumber);

}  // namespace karovi
