/*
 * Builds the version text's HTTP address on the configured site.
 */
#include "shell/VersionText.h"

#include "common/TextHelpers.h"

namespace karovi {

std::string VersionTextUrl(std::string_view siteAddress)
{
    return AddressOnSite(siteAddress, "http", kVersionTextPath);
}

}  // namespace karovi
