#pragma once

#include <array>
#include <string>
#include <string_view>

namespace karovi {

// The nine result pages the draws come from. The three 重庆 pages are asked in this order.
enum class DrawSource {
    Chongqing1,
    Chongqing2,
    Chongqing3,
    Xinjiang,
    Hanoi,
    Yunnan,
    Jilin,
    InnerMongolia,
    Tianjin,
};

inline constexpr int kDrawSourceCount = 9;

// Which of the two HTTP clients fetches a page.
enum class HttpClientKind { WinHttpLike, ComLike };

struct DrawSourceInfo {
    DrawSource source;
    const char* name;           // the scraper's name, for logs and tests
    const char* settingKey;     // key of the base address in karovi.ini, group [sources]
    const char* scheme;         // the scheme the page is served with by default
    const char* pathAndQuery;   // sent exactly as written, appended to the base address
    HttpClientKind client;
};

const DrawSourceInfo& SourceInfo(DrawSource source);
const std::array<DrawSourceInfo, kDrawSourceCount>& AllSources();

// Base addresses (scheme and host, optionally a port) of every source, as karovi.ini holds
// them. An empty base address leaves its source out of every update.
struct SourceAddresses {
    std::array<std::string, kDrawSourceCount> base;

    std::string& of(DrawSource source) { return base[static_cast<int>(source)]; }
    const std::string& of(DrawSource source) const { return base[static_cast<int>(source)]; }
};

// The address of a source's page: the base address without trailing "/" followed by the
// path and query; "" when the base address is empty.
std::string SourceUrl(DrawSource source, std::string_view baseAddress);

}  // namespace karovi
