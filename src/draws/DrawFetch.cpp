/*
 * Fetches each source's page with the client its table entry names and hands the text to that
 * source's page cutter. ScrapeLottery walks a lottery's sources in branch order and checks the
 * cancel flag before each one. It keeps one result slot per source, so the merge can pair results
 * with sources by index. A fetcher, when given, is used in place of the real request.
 */
#include "draws/DrawFetch.h"

#include "platform/text/Codepage.h"
#include "platform/http/HttpRequest.h"
#include "platform/http/HttpRequestCom.h"

namespace karovi {

std::string FetchSourcePage(DrawSource source, const std::string& url, const std::atomic<bool>* cancelled,
                            std::chrono::milliseconds deadline)
{
    // The COM-like client returns the raw body bytes, so they are read as UTF-8 here; the other
    // client already gives the converted text.
    if (SourceInfo(source).client == HttpClientKind::ComLike)
        return Utf8BodyText(HttpRequestCom(url, {.deadline = deadline, .cancel = cancelled}));
    return HttpRequest(url, {.deadline = deadline, .cancel = cancelled});
}

ScrapedDraws ScrapeSource(DrawSource source, const std::string& baseAddress, const CivilDate& today,
                          const PageFetcher& fetch, const std::atomic<bool>* cancelled)
{
    const std::string url = SourceUrl(source, baseAddress);
    if (url.empty())
        return {};
    const std::string page = fetch ? fetch(source, url) : FetchSourcePage(source, url, cancelled);
    if (page.empty())
        return {};
    return ParseSourcePage(source, page, today, {.cancel = cancelled});
}

std::vector<ScrapedDraws> ScrapeLottery(int lottery, const SourceAddresses& addresses, const CivilDate& today,
                                        const PageFetcher& fetch, const std::atomic<bool>* cancelled)
{
    const LotteryBranch* branch = LotteryBranchOf(lottery);
    if (branch == nullptr)
        return {};
    // Sized up front so that a source left unasked after cancellation keeps an empty entry and the
    // indexes still match branch->sources.
    std::vector<ScrapedDraws> scraped(branch->sources.size());
    for (std::size_t i = 0; i < branch->sources.size(); ++i) {
        if (cancelled != nullptr && cancelled->load())
            break;
        const DrawSource source = branch->sources[i];
        scraped[i] = ScrapeSource(source, addresses.of(source), today, fetch, cancelled);
    }
    return scraped;
}

}  // namespace karovi
