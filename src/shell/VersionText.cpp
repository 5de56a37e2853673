#include "shell/VersionText.h"

namespace karovi {

std::string VersionTextUrl(std::string_view siteAddress)
{
    while (!siteAddress.empty() && (siteAddress.back() == '/' || siteAddress.back() == ' '))
        siteAddress.remove_suffix(1);
    while (!siteAddress.empty() && siteAddress.front() == ' ')
        siteAddress.remove_prefix(1);
    if (siteAddress.empty())
        return {};
    std::string url;
    if (siteAddress.find("://") == std::string_view::npos)
        url = "http://";
    url.append(siteAddress).append(kVersionTextPath);
    return url;
}

}  // namespace karovi
