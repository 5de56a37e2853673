/*
 * Holds the fixed table of the nine result pages and the seven lottery branches that group them,
 * and answers lookups on both. SourceInfo indexes the table by the enum's value, so the table's
 * rows must stay in the enum's order. A page's address joins its base address from karovi.ini to
 * the page's path. A lottery counts as fetchable when any of its pages gets a non-empty address.
 */
#include "draws/DrawSources.h"

#include <algorithm>

#include "common/TextHelpers.h"

namespace karovi {

namespace {

// Row i must describe DrawSource value i, since SourceInfo and SourceAddresses::of both index by
// the enum's value. Each path is appended as written, query and fragment included.
constexpr std::array<DrawSourceInfo, kDrawSourceCount> kSources{{
    {DrawSource::Chongqing1, "ScrapeChongqing1", "chongqing1", "http", "/gaopin_cqssc/5xjbzs/",
     HttpClientKind::WinHttpLike},
    {DrawSource::Chongqing2, "ScrapeChongqing2", "chongqing2", "http",
     "/zst/getchartdata?lotId=255401&chartType=x5zh&spanType=0&span=100&r=0.8412761532325346#roll_302",
     HttpClientKind::WinHttpLike},
    {DrawSource::Chongqing3, "ScrapeChongqing3", "chongqing3", "http", "/cqssc.php?op=hzkd2",
     HttpClientKind::WinHttpLike},
    {DrawSource::Xinjiang, "ScrapeXinjiang", "xinjiang", "https", "/xinjiang/kaijiang/",
     HttpClientKind::WinHttpLike},
    {DrawSource::Hanoi, "ScrapeHanoi", "hanoi", "https",
     "/cjwssc_rs/view/ssc_danxuan-0-5-kuai5.html?searchType=3&xingType=5&countnumber=50",
     HttpClientKind::WinHttpLike},
    {DrawSource::Yunnan, "ScrapeYunnan", "yunnan", "http",
     "/report/TrendChart/SSCTrendChart.aspx?o=&term_num=100", HttpClientKind::ComLike},
    {DrawSource::Jilin, "ScrapeJilin", "jilin", "http", "/View/PCLottery.aspx?PlayTypeID=6",
     HttpClientKind::WinHttpLike},
    {DrawSource::InnerMongolia, "ScrapeInnerMongolia", "innermongolia", "http", "/?op=dxds&num=30",
     HttpClientKind::WinHttpLike},
    {DrawSource::Tianjin, "ScrapeTianjin", "tianjin", "http", "/tjssc.php?op=dxds&num=50",
     HttpClientKind::WinHttpLike},
}};

const std::array<LotteryBranch, kLotteryCount>& Branches()
{
    using enum DrawSource;
    // Built on first use; the array index is the lottery combo's index, 0 to 6, and each source
    // list is asked front to back by ScrapeLottery and merged in that order.
    static const std::array<LotteryBranch, kLotteryCount> branches{{
        {{Chongqing1, Chongqing2, Chongqing3}, VisitOrder::FirstToLast, Placement::InsertAtTop},  // 重庆时时彩
        {{Xinjiang}, VisitOrder::LastToFirst, Placement::InsertAtTop},                           // 新疆时时彩
        {{Hanoi}, VisitOrder::FirstToLast, Placement::Append},                                   // 河内五分彩
        {{Yunnan}, VisitOrder::LastToFirst, Placement::Append},                                  // 云南时时彩
        {{Jilin}, VisitOrder::LastToFirst, Placement::Append},                                   // 吉林时时彩
        {{InnerMongolia}, VisitOrder::FirstToLast, Placement::Append},                           // 内蒙时时彩
        {{Tianjin}, VisitOrder::FirstToLast, Placement::Append},                                 // 天津时时彩
    }};
    return branches;
}

}  // namespace

const DrawSourceInfo& SourceInfo(DrawSource source)
{
    return kSources[static_cast<int>(source)];
}

const std::array<DrawSourceInfo, kDrawSourceCount>& AllSources()
{
    return kSources;
}

const LotteryBranch* LotteryBranchOf(int lottery)
{
    // Both ends are checked, so a negative or too large combo index gives nullptr instead of
    // reading past the array; every caller here tests for that nullptr.
    if (lottery < 0 || lottery >= kLotteryCount)
        return nullptr;
    return &Branches()[lottery];
}

std::string SourceUrl(DrawSource source, std::string_view baseAddress)
{
    // A bare host name gets the scheme the page is served with.
    const DrawSourceInfo& info = SourceInfo(source);
    return AddressOnSite(baseAddress, info.scheme, info.pathAndQuery);
}

bool LotteryHasAddress(int lottery, const SourceAddresses& addresses)
{
    const LotteryBranch* branch = LotteryBranchOf(lottery);
    // One page with an address is enough: for the 重庆 branch, a base address for chongqing3 alone
    // still gives true.
    return branch != nullptr && std::any_of(branch->sources.begin(), branch->sources.end(), [&](DrawSource source) {
               return !SourceUrl(source, addresses.of(source)).empty();
           });
}

std::string_view FirstSourceKey(int lottery)
{
    const LotteryBranch* branch = LotteryBranchOf(lottery);
    // Only the branch's first source is used, so for 重庆 this is chongqing1's key even when just
    // another 重庆 page has an address.
    return branch != nullptr ? SourceInfo(branch->sources.front()).settingKey : std::string_view();
}

}  // namespace karovi
