#include <gtest/gtest.h>

#include "draws/DrawSources.h"

namespace karovi {
namespace {

TEST(DrawSources, PageAddressIsTheBaseAddressWithThePathAndQueryAppended)
{
    struct Case {
        DrawSource source;
        const char* base;
        const char* url;
    };
    const Case cases[] = {
        {DrawSource::Tianjin, "http://127.0.0.1:8080", "http://127.0.0.1:8080/tjssc.php?op=dxds&num=50"},
        {DrawSource::Tianjin, " http://127.0.0.1:8080/ ", "http://127.0.0.1:8080/tjssc.php?op=dxds&num=50"},
        {DrawSource::InnerMongolia, "http://h", "http://h/?op=dxds&num=30"},
        // A bare host gets the scheme its page is served with.
        {DrawSource::Xinjiang, "h.example", "https://h.example/xinjiang/kaijiang/"},
        {DrawSource::Yunnan, "h.example", "http://h.example/report/TrendChart/SSCTrendChart.aspx?o=&term_num=100"},
        {DrawSource::Chongqing2, "http://h",
         "http://h/zst/getchartdata?lotId=255401&chartType=x5zh&spanType=0&span=100&r=0.8412761532325346#roll_302"},
        {DrawSource::Jilin, "", ""},
        {DrawSource::Jilin, " / ", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SourceUrl(c.source, c.base), c.url) << c.base;

    // Every page has its own key, and only 云南 uses the COM-like client.
    for (const DrawSourceInfo& info : AllSources()) {
        EXPECT_EQ(&SourceInfo(info.source), &info);
        EXPECT_EQ(info.client == HttpClientKind::ComLike, info.source == DrawSource::Yunnan) << info.name;
        for (const DrawSourceInfo& other : AllSources()) {
            if (&other != &info) {
                EXPECT_STRNE(info.settingKey, other.settingKey);
            }
        }
    }
}

}  // namespace
}  // namespace karovi
