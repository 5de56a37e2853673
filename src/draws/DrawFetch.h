#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "draws/DrawSources.h"
#include "draws/PageScrapers.h"
#include "draws/ScrapedDraws.h"
#include "platform/http/HttpClient.h"

namespace karovi {

// Fetches the page at an address and returns it as the program's text (UTF-8); "" when the
// request failed. Tests replace it; the program uses FetchSourcePage.
using PageFetcher = std::function<std::string(DrawSource source, const std::string& url)>;

// The real fetch: the WinHTTP-like client for eight pages (converted from the charset the
// page declares, else GBK), the COM-like client for the 云南 page (its body read as UTF-8).
// When `cancelled` becomes true the request ends within about a second and gives ""; so does
// a request still running at its deadline.
std::string FetchSourcePage(DrawSource source, const std::string& url, const std::atomic<bool>* cancelled = nullptr,
                            std::chrono::milliseconds deadline = kPageDeadline);

// One scraper: fetch the source's page from its base address and cut it within its budget
// (PageCutBudget). A source without a base address, or whose request fails, gives nothing;
// so does a cut still running when `cancelled` becomes true.
ScrapedDraws ScrapeSource(DrawSource source, const std::string& baseAddress, const CivilDate& today,
                          const PageFetcher& fetch, const std::atomic<bool>* cancelled = nullptr);

// The worker part of an update: asks the sources of the lottery one after another, in the
// lottery's order. Returns one entry per source (an empty one for a source not asked, or
// whose request or cut was ended, because `cancelled` became true meanwhile); nothing for a
// lottery outside 0..6.
std::vector<ScrapedDraws> ScrapeLottery(int lottery, const SourceAddresses& addresses, const CivilDate& today,
                                        const PageFetcher& fetch, const std::atomic<bool>* cancelled = nullptr);

}  // namespace karovi
