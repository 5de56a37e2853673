#pragma once

#include <string>

#include "platform/http/HttpClient.h"

namespace karovi::test {

// A row of the 重庆2 page layout that sends its pattern backtracking: the cells `repeats` times
// over without the row's end, so every way of sharing the text among the pattern's seven
// groups is tried before the attempt fails. 21 repeats and more go past PCRE2's own match
// limit.
inline std::string BacktrackingRow(int repeats)
{
    std::string row = "<tr><td class='";
    for (int i = 0; i < repeats; ++i)
        row += "' >-</td><td class=''></td><td class='' ><strong class=''></strong>";
    return row + "\r\n";
}

// `head`, then such rows up to the size the HTTP client lets a page have, then `tail`.
inline std::string BacktrackingPage(int repeats, const std::string& head, const std::string& tail = "")
{
    const std::string row = BacktrackingRow(repeats);
    std::string page = head;
    while (page.size() + row.size() + tail.size() <= kPageBodyLimit)
        page += row;
    return page + tail;
}

// Two rows of the 重庆2 page (181214022 84126 and 181214023 92735).
inline constexpr const char* kChongqing2Row22 =
    "<tr><td class='z_bg_05' >181214-022</td><td class='bg1'></td><td class='kj' ><strong class='red'>84126</strong>"
    "</td></tr>\r\n";
inline constexpr const char* kChongqing2Row23 =
    "<tr><td class='z_bg_05' >181214-023</td><td class='bg1'></td><td class='kj' ><strong class='red'>92735</strong>"
    "</td></tr>\r\n";

}  // namespace karovi::test
