#pragma once

#include <array>
#include <string_view>

namespace karovi {

// The fields of every record of the settings database kvrzh.dll. A file without one of them is
// not this program's settings database.
inline constexpr std::array<std::string_view, 2> kSettingsNumberFields{"期数", "码数"};
inline constexpr std::array<std::string_view, 11> kSettingsTextFields{
    "应用的公式", "公式", "进行", "中", "挂", "左括号", "右括号", "公式数", "群发数量", "参数", "广告信息"};

}  // namespace karovi
