/*
 * Checks the per-play rules reached through RuleOf. Predict turns a ranking and a code set into
 * the prediction text, IsHit tests a draw's five digits against that prediction, and
 * AppendShownText gives the digits or labels a box line shows for a draw.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/PlayTable.h"
#include "engine/PlayKinds.h"

namespace karovi {
namespace {

const PlayRule& rule(const char* play) { return RuleOf(*FindPlay(play)); }

TEST(PlayKinds, PredictionTextsFromRankingAndCodeSet)
{
    const struct {
        const char* play;
        const char* ranking;
        int codes;
        const char* text;
    } cases[] = {
        {"个位定位", "6290134578", 3, "269"},
        {"个位定位", "7\\012345689", 3, "07"},  // a "\" is ranked but never shown or tested
        {"后三杀码", "0123456789", 0, ""},
        {"个位大小", "5601234789", 2, "大"},     // the set as a whole is a piece of 56789
        {"个位大小", "6501234789", 2, "小"},
        {"个位大小", "6290134578", 1, "大"},
        {"个位大小", "7\\012345689", 3, "小"},
        {"个位单双", "3501246789", 2, "单"},
        {"个位单双", "5301246789", 2, "双"},
        {"后二单双", "1203456789", 9, "单双"},  // right label from the second character
        {"前二单双", "1203456789", 9, "单单"},  // the others from the last
        {"后二大小", "1203456789", 1, "小大"},
        {"前二大小", "1203456789", 1, "小大"},
        {"后二单双", "1\\02345678", 2, "单双"},  // a character that is no digit gives the second label
    };
    for (const auto& c : cases) {
        const std::string ranking = c.ranking;
        const Prediction p = Predict(rule(c.play), ranking, std::string_view(ranking).substr(0, c.codes));
        EXPECT_EQ(p.text(), c.text) << c.play << " " << c.ranking << " " << c.codes;
    }
}

TEST(PlayKinds, HitRulesLookOnlyAtThePlaysPositions)
{
    // The set doubles as the ranking, so only its digits matter.
    const auto predict = [](const char* play, const char* set) {
        return Predict(rule(play), set, set);
    };
    const struct {
        const char* play;
        const char* set;  // a digits-only code set, taken as the ranking too
        const char* digits;
        bool hit;
    } cases[] = {
        {"前二定位", "379", "37145", true},  {"前二胆码", "379", "35145", true},
        {"前二杀码", "379", "35145", false}, {"前二定位", "3", "33145", true},
        {"后三杀码", "1234", "12555", true}, {"前三定位", "35", "55345", true},
        {"前三定位", "35", "53445", false},  {"前三杀码", "4", "04445", false},
        {"后二跨度", "0237", "12337", false}, {"后二跨度", "0237", "12318", true},
        {"后三跨度", "5", "12505", true},    {"后三跨度", "9", "12009", true},
        {"中三跨度", "0", "15550", true},    {"前三跨度", "8", "12945", true},
        {"后二合尾", "0", "12355", true},    {"后二合尾", "8", "12399", true},
        {"后三合尾", "7", "12999", true},    {"前三合尾", "7", "99945", true},
        {"前三合尾", "7", "99900", true},    {"五星定位", "05", "12345", true},
        {"五星定位", "05", "12346", false},  {"万位定位", "7", "72345", true},
        {"十位定位", "7", "72345", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsHit(rule(c.play), predict(c.play, c.set), c.digits), c.hit) << c.play << " " << c.set << " " << c.digits;

    // Label pairs: both positions must match their labels.
    const Prediction oddEven = Predict(rule("后二单双"), "1203456789", "");
    EXPECT_TRUE(IsHit(rule("后二单双"), oddEven, "12372"));
    EXPECT_FALSE(IsHit(rule("后二单双"), oddEven, "12375"));
    const Prediction bigSmall = Predict(rule("前二大小"), "5601234789", "");  // 大 then 大
    EXPECT_TRUE(IsHit(rule("前二大小"), bigSmall, "59000"));
    EXPECT_FALSE(IsHit(rule("前二大小"), bigSmall, "49000"));
}

TEST(PlayKinds, ShownTextsAndPlayWords)
{
    std::string shown;
    const Prediction set = Predict(rule("中三定位"), "379", "379");
    // Only the play's positions of the draw are appended: 中三 of 12907 is 290, and 五星定位 appends
    // nothing. A label pair appends the prediction's labels, 小大 here, even though the draw's 1 and
    // 2 are both small.
    AppendShownText(rule("中三定位"), set, "12907", shown);
    EXPECT_EQ(shown, "290");
    shown.clear();
    AppendShownText(rule("五星定位"), set, "12907", shown);
    EXPECT_EQ(shown, "");
    shown.clear();
    AppendShownText(rule("前二大小"), Predict(rule("前二大小"), "1203456789", ""), "12907", shown);
    EXPECT_EQ(shown, "小大");
    // playWord carries its trailing space. readsCodeCount is false for the label pair 前二单双 and
    // true for 个位单双.
    EXPECT_EQ(rule("后三合尾").playWord, "合尾 ");
    EXPECT_EQ(rule("五星定位").playWord, "定位 ");
    EXPECT_FALSE(rule("前二单双").readsCodeCount);
    EXPECT_TRUE(rule("个位单双").readsCodeCount);
}

}  // namespace
}  // namespace karovi
