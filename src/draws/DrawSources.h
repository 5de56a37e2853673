#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/Lottery.h"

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

// In which order a lottery's scraped lines are visited: the pages list their draws oldest
// first (visited first to last) or newest first (visited last to first).
enum class VisitOrder { FirstToLast, LastToFirst };
// Where a new draw goes before the sort: as the new row 0, or below the last row.
enum class Placement { InsertAtTop, Append };

// Which pages serve one lottery (the index of the lottery combo), and how their lines are merged.
struct LotteryBranch {
    std::vector<DrawSource> sources;  // asked in this order
    VisitOrder visit;
    Placement placement;
};

// The branch of a lottery; nullptr for an index outside 0..6.
const LotteryBranch* LotteryBranchOf(int lottery);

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

// Whether a page of the lottery has an address, so that an update has something to fetch.
bool LotteryHasAddress(int lottery, const SourceAddresses& addresses);
// The karovi.ini key (group [sources]) of the lottery's first page; "" outside 0..6.
std::string_view FirstSourceKey(int lottery);

}  // namespace karovi
