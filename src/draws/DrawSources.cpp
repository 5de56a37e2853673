#include "draws/DrawSources.h"

#include "common/TextHelpers.h"

namespace karovi {

namespace {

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

}  // namespace

const DrawSourceInfo& SourceInfo(DrawSource source)
{
    return kSources[static_cast<int>(source)];
}

const std::array<DrawSourceInfo, kDrawSourceCount>& AllSources()
{
    return kSources;
}

std::string SourceUrl(DrawSource source, std::string_view baseAddress)
{
    // A bare host name gets the scheme the page is served with.
    const DrawSourceInfo& info = SourceInfo(source);
    return AddressOnSite(baseAddress, info.scheme, info.pathAndQuery);
}

}  // namespace karovi
