#pragma once

#include <array>
#include <string_view>

namespace karovi {

inline constexpr int kLotteryCount = 7;

// The items of 组合框_开奖, in order; the index is the lottery choice. Other parts of the program
// quote these texts.
inline constexpr std::array<std::string_view, kLotteryCount> kLotteryNames{
    "重庆时时彩", "新疆时时彩", "河内五分彩", "云南时时彩", "吉林时时彩", "内蒙时时彩", "天津时时彩"};

// Captions of the buttons of the window 彩种选择 (two of them differ from the item texts).
inline constexpr std::array<std::string_view, kLotteryCount> kLotteryButtonCaptions{
    "重庆时时彩", "新疆时时彩", "河内时时彩", "云南时时彩", "吉林时时彩", "内蒙古时时彩", "天津时时彩"};

}  // namespace karovi
