#pragma once

#include <string>
#include <string_view>

#include "common/Version.h"

namespace karovi {

// The version this program is, and the one whose announcement offers the update.
inline constexpr std::string_view kRunningVersion = kProgramVersion;
inline constexpr std::string_view kOfferedVersion = "2018.04";
// Where the maker's site publishes the version text.
inline constexpr std::string_view kVersionTextPath = "/zh/gx.txt";

// The version text's address on the maker's site (scheme and host, optionally a port); "" when
// no site is configured, which means no check.
std::string VersionTextUrl(std::string_view siteAddress);

// Whether the version text offers the update: exactly the offered version, nothing around it.
inline bool OffersUpdate(std::string_view versionText)
{
    return versionText == kOfferedVersion;
}

}  // namespace karovi
