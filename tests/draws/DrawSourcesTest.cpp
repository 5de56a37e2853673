/*
 * Checks the table of draw pages: how each page's address is built from a base address the user
 * gives, that every page has its own settings key and client kind, and which pages belong to each
 * lottery. SourceUrl trims blanks and a trailing slash from the base and adds a scheme when none
 * is given. It then appends the page's own path and query; a base with nothing left after trimming
 * gives no address. Out-of-range lottery indexes give an empty key.
 */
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
        // SourceInfo hands back the entry inside the AllSources table itself, so comparing
        // addresses checks that each source finds its own row.
        EXPECT_EQ(&SourceInfo(info.source), &info);
        EXPECT_EQ(info.client == HttpClientKind::ComLike, info.source == DrawSource::Yunnan) << info.name;
        // Every pair of distinct entries is compared, so any two pages sharing a settings key fail
        // here.
        for (const DrawSourceInfo& other : AllSources()) {
            if (&other != &info) {
                EXPECT_STRNE(info.settingKey, other.settingKey);
            }
        }
    }
}

TEST(DrawSources, ALotteryHasSomethingToFetchWhenAnyOfItsPagesHasAnAddress)
{
    // Which key the user is pointed at: the lottery's first page (重庆 has three).
    const char* firstKeys[kLotteryCount] = {"chongqing1", "xinjiang", "hanoi", "yunnan", "jilin", "innermongolia",
                                            "tianjin"};
    for (int lottery = 0; lottery < kLotteryCount; ++lottery)
        EXPECT_EQ(FirstSourceKey(lottery), firstKeys[lottery]);
    EXPECT_EQ(FirstSourceKey(-1), "");
    EXPECT_EQ(FirstSourceKey(kLotteryCount), "");

    struct Case {
        const char* name;
        DrawSource set;       // the one page given an address
        const char* address;
        bool chongqing, tianjin;
    };
    const Case cases[] = {
        {"nothing set", DrawSource::Tianjin, "", false, false},
        {"blanks only", DrawSource::Tianjin, " / ", false, false},
        {"天津's page", DrawSource::Tianjin, "http://h", false, true},
        {"重庆's third page alone", DrawSource::Chongqing3, "h.example", true, false},
    };
    for (const Case& c : cases) {
        // Each row gets a fresh SourceAddresses with a single page's address written through of(),
        // so each result depends on that page alone.
        SourceAddresses addresses;
        addresses.of(c.set) = c.address;
        // Index 0 is the lottery whose first key is chongqing1 and 6 the one whose first key is
        // tianjin. A base of only blanks and a slash counts as no address, just as SourceUrl turns
        // it into an empty one.
        EXPECT_EQ(LotteryHasAddress(0, addresses), c.chongqing) << c.name;
        EXPECT_EQ(LotteryHasAddress(6, addresses), c.tianjin) << c.name;
        EXPECT_FALSE(LotteryHasAddress(7, addresses)) << c.name;
    }
}

}  // namespace
}  // namespace karovi
