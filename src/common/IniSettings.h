#pragma once

#include <array>
#include <string_view>

#include "common/DatabasePassword.h"

namespace karovi {

// A value of karovi.ini ("group/key") and what a missing file or key means.
struct IniSetting {
    std::string_view key;
    std::string_view fallback;
};

// Every value of karovi.ini.
namespace ini {
// The password of the settings database kvrzh.dll.
inline constexpr IniSetting kDatabasePassword{"database/password", kDefaultDatabasePassword};
// Scheme and host of the maker's site; empty: no version check and no site to open.
inline constexpr IniSetting kSiteAddress{"site/address", ""};
// The pages of the two advert boxes; empty shows nothing.
inline constexpr std::array<IniSetting, 2> kAdvertPages{{{"site/advert1", ""}, {"site/advert2", ""}}};
// The new program's address for the self-update; empty: its place on the maker's site.
inline constexpr IniSetting kUpdateAddress{"update/download_url", ""};
// The toolbar's 计算器: a program and its arguments, run without a shell; empty: the first of
// the usual desktop calculators that starts.
inline constexpr IniSetting kCalculatorCommand{"tools/calculator", ""};
// The base address (scheme and host) of each result page: "sources/" followed by the page's
// key in the table of draw sources; empty leaves the page out of every update.
inline constexpr std::string_view kSourcesGroup = "sources/";
}  // namespace ini

}  // namespace karovi
