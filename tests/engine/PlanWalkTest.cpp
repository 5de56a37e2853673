/*
 * Checks the plan walk and the favourites texts built from its box. Each test builds a draw
 * history given oldest first and runs ComputePlan for one play, with a mirror that sets the
 * brackets and the 五星 name. It then compares the whole box text, whose lines are joined by \r\n
 * and label each period by its last three digits. The first tests cover hit, miss and running
 * lines for every play kind, label arithmetic, the 120-line cap, missing start periods, undrawn
 * rows and empty inputs. The later ones cover FavouritesText, the clamped group send count and
 * RefreshPlans gathering ticked plays into the three favourites groups.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/PlayTable.h"
#include "engine/PlanRefresh.h"
#include "engine/PlanWalk.h"

namespace karovi {
namespace {

// Rows given oldest first, as "period digits" texts.
DrawRows history(std::vector<std::pair<std::string, std::string>> oldestFirst)
{
    DrawRows rows;
    // Walking the pairs backwards makes DrawRows newest first: pairs for 100, 101 and 102 become
    // rows 102, 101, 100.
    for (auto it = oldestFirst.rbegin(); it != oldestFirst.rend(); ++it)
        rows.push_back({it->first, it->second});
    return rows;
}

// Only the brackets and the 五星 group name are set. The name is what lets a 五星定位 line read 五星定位
// rather than 定位, which is what the controller test shows before settings are loaded.
SettingsMirror bracketsMirror()
{
    SettingsMirror mirror;
    mirror.leftBracket = "【";
    mirror.rightBracket = "】";
    mirror.groupNames[static_cast<int>(PositionGroup::Wu)] = "五星";
    return mirror;
}

// Looks the play up by name and hands every input to ComputePlan in one PlanInputs. The defaults
// give the bracket mirror, an unticked play and an empty old box.
PlanResult run(std::string_view play, const DrawRows& rows, std::string_view start, int periods, int codes,
               std::string_view formula, const SettingsMirror& mirror = bracketsMirror(), bool favourite = false,
               std::string_view box = {})
{
    const Play* p = FindPlay(play);
    EXPECT_NE(p, nullptr) << play;
    return ComputePlan(*p, PlanInputs{rows, start, mirror, periods, codes, formula, favourite, box});
}

// Every play over one short history with 期数 1: the first plan hits, the second misses and
// the third waits for a draw not drawn yet. Constant formulas give every plan the same set:
// "379" with 码数 3 ranks 3 7 9 0 1 2 4 5 6 8 (set 379); "12" ranks 1 2 0 3 ... 9.
struct KindCase {
    const char* play;
    const char* formula;
    int codes;
    // Digits of the first plan's draw, which must hit the set.
    const char* hitDigits;
    // Digits of the following draw, which must miss.
    const char* missDigits;
    // Whole expected box: one hit line, one miss line, and the running line for the undrawn third
    // period.
    const char* box;
};

// Hit and miss follow from the digits at the play's positions. With set 379: 后二定位 hits 37 and
// misses 45; 后二胆码 hits 35 through its 3; 后二杀码 hits 45 and misses 37; 后二跨度 hits 18 (span 7) and
// misses 37 (span 4); 后二合尾 hits 16 (sum 7) and misses 37 (sum 10, tail 0); 后三合尾 hits 999 (sum 27,
// tail 7).
const KindCase kKindCases[] = {
    {"个位定位", "379", 3, "12347", "12345",
     "101-101期:个位定位 【379】 101期:12347(7) 第[1]期中了√\r\n102-102期:个位定位 【379】 102期:12345(5) 第[1]期挂了×\r\n103-103期:个位定位 【379】 第[1]期进行中..."},
    {"个位大小", "5", 1, "12345", "12342",
     "101-101期:个位大小 【大】 101期:12345(大) 第[1]期中了√\r\n102-102期:个位大小 【大】 102期:12342(大) 第[1]期挂了×\r\n103-103期:个位大小 【大】 第[1]期进行中..."},
    {"个位单双", "2", 1, "12342", "12345",
     "101-101期:个位单双 【双】 101期:12342(双) 第[1]期中了√\r\n102-102期:个位单双 【双】 102期:12345(双) 第[1]期挂了×\r\n103-103期:个位单双 【双】 第[1]期进行中..."},
    {"万位定位", "379", 3, "72345", "12345",
     "101-101期:万位定位 【379】 101期:72345(7) 第[1]期中了√\r\n102-102期:万位定位 【379】 102期:12345(1) 第[1]期挂了×\r\n103-103期:万位定位 【379】 第[1]期进行中..."},
    {"千位大小", "56", 2, "16000", "14000",
     "101-101期:千位大小 【大】 101期:16000(大) 第[1]期中了√\r\n102-102期:千位大小 【大】 102期:14000(大) 第[1]期挂了×\r\n103-103期:千位大小 【大】 第[1]期进行中..."},
    {"五星定位", "379", 3, "12345", "12458",
     "101-101期:五星定位 【379】 101期:12345 第[1]期中了√\r\n102-102期:五星定位 【379】 102期:12458 第[1]期挂了×\r\n103-103期:五星定位 【379】 第[1]期进行中..."},
    // 定位, 胆码, 杀码
    {"后二定位", "379", 3, "12337", "12345",
     "101-101期:后二定位 【379】 101期:12337(37) 第[1]期中了√\r\n102-102期:后二定位 【379】 102期:12345(45) 第[1]期挂了×\r\n103-103期:后二定位 【379】 第[1]期进行中..."},
    {"后二胆码", "379", 3, "12335", "12345",
     "101-101期:后二胆码 【379】 101期:12335(35) 第[1]期中了√\r\n102-102期:后二胆码 【379】 102期:12345(45) 第[1]期挂了×\r\n103-103期:后二胆码 【379】 第[1]期进行中..."},
    {"后二杀码", "379", 3, "12345", "12337",
     "101-101期:后二杀码 【379】 101期:12345(45) 第[1]期中了√\r\n102-102期:后二杀码 【379】 102期:12337(37) 第[1]期挂了×\r\n103-103期:后二杀码 【379】 第[1]期进行中..."},
    {"前二定位", "379", 3, "37145", "35145",
     "101-101期:前二定位 【379】 101期:37145(37) 第[1]期中了√\r\n102-102期:前二定位 【379】 102期:35145(35) 第[1]期挂了×\r\n103-103期:前二定位 【379】 第[1]期进行中..."},
    {"前二胆码", "379", 3, "35145", "56145",
     "101-101期:前二胆码 【379】 101期:35145(35) 第[1]期中了√\r\n102-102期:前二胆码 【379】 102期:56145(56) 第[1]期挂了×\r\n103-103期:前二胆码 【379】 第[1]期进行中..."},
    {"前二杀码", "379", 3, "56145", "35145",
     "101-101期:前二杀码 【379】 101期:56145(56) 第[1]期中了√\r\n102-102期:前二杀码 【379】 102期:35145(35) 第[1]期挂了×\r\n103-103期:前二杀码 【379】 第[1]期进行中..."},
    {"后三定位", "379", 3, "12379", "12345",
     "101-101期:后三定位 【379】 101期:12379(379) 第[1]期中了√\r\n102-102期:后三定位 【379】 102期:12345(345) 第[1]期挂了×\r\n103-103期:后三定位 【379】 第[1]期进行中..."},
    {"后三胆码", "379", 3, "12345", "12456",
     "101-101期:后三胆码 【379】 101期:12345(345) 第[1]期中了√\r\n102-102期:后三胆码 【379】 102期:12456(456) 第[1]期挂了×\r\n103-103期:后三胆码 【379】 第[1]期进行中..."},
    {"后三杀码", "379", 3, "12456", "12345",
     "101-101期:后三杀码 【379】 101期:12456(456) 第[1]期中了√\r\n102-102期:后三杀码 【379】 102期:12345(345) 第[1]期挂了×\r\n103-103期:后三杀码 【379】 第[1]期进行中..."},
    {"中三定位", "379", 3, "13795", "13455",
     "101-101期:中三定位 【379】 101期:13795(379) 第[1]期中了√\r\n102-102期:中三定位 【379】 102期:13455(345) 第[1]期挂了×\r\n103-103期:中三定位 【379】 第[1]期进行中..."},
    {"中三胆码", "379", 3, "13455", "14565",
     "101-101期:中三胆码 【379】 101期:13455(345) 第[1]期中了√\r\n102-102期:中三胆码 【379】 102期:14565(456) 第[1]期挂了×\r\n103-103期:中三胆码 【379】 第[1]期进行中..."},
    {"中三杀码", "379", 3, "14565", "13455",
     "101-101期:中三杀码 【379】 101期:14565(456) 第[1]期中了√\r\n102-102期:中三杀码 【379】 102期:13455(345) 第[1]期挂了×\r\n103-103期:中三杀码 【379】 第[1]期进行中..."},
    {"前三定位", "379", 3, "37945", "34545",
     "101-101期:前三定位 【379】 101期:37945(379) 第[1]期中了√\r\n102-102期:前三定位 【379】 102期:34545(345) 第[1]期挂了×\r\n103-103期:前三定位 【379】 第[1]期进行中..."},
    {"前三胆码", "379", 3, "34545", "45645",
     "101-101期:前三胆码 【379】 101期:34545(345) 第[1]期中了√\r\n102-102期:前三胆码 【379】 102期:45645(456) 第[1]期挂了×\r\n103-103期:前三胆码 【379】 第[1]期进行中..."},
    {"前三杀码", "379", 3, "45645", "34545",
     "101-101期:前三杀码 【379】 101期:45645(456) 第[1]期中了√\r\n102-102期:前三杀码 【379】 102期:34545(345) 第[1]期挂了×\r\n103-103期:前三杀码 【379】 第[1]期进行中..."},
    // 跨度, 合尾: the value decides, the tested digits are shown.
    {"后二跨度", "379", 3, "12318", "12337",
     "101-101期:后二跨度 【379】 101期:12318(18) 第[1]期中了√\r\n102-102期:后二跨度 【379】 102期:12337(37) 第[1]期挂了×\r\n103-103期:后二跨度 【379】 第[1]期进行中..."},
    {"后二合尾", "379", 3, "12316", "12337",
     "101-101期:后二合尾 【379】 101期:12316(16) 第[1]期中了√\r\n102-102期:后二合尾 【379】 102期:12337(37) 第[1]期挂了×\r\n103-103期:后二合尾 【379】 第[1]期进行中..."},
    {"前二跨度", "379", 3, "81345", "37345",
     "101-101期:前二跨度 【379】 101期:81345(81) 第[1]期中了√\r\n102-102期:前二跨度 【379】 102期:37345(37) 第[1]期挂了×\r\n103-103期:前二跨度 【379】 第[1]期进行中..."},
    {"前二合尾", "379", 3, "16345", "37345",
     "101-101期:前二合尾 【379】 101期:16345(16) 第[1]期中了√\r\n102-102期:前二合尾 【379】 102期:37345(37) 第[1]期挂了×\r\n103-103期:前二合尾 【379】 第[1]期进行中..."},
    {"后三跨度", "379", 3, "12907", "12555",
     "101-101期:后三跨度 【379】 101期:12907(907) 第[1]期中了√\r\n102-102期:后三跨度 【379】 102期:12555(555) 第[1]期挂了×\r\n103-103期:后三跨度 【379】 第[1]期进行中..."},
    {"后三合尾", "379", 3, "12999", "12555",
     "101-101期:后三合尾 【379】 101期:12999(999) 第[1]期中了√\r\n102-102期:后三合尾 【379】 102期:12555(555) 第[1]期挂了×\r\n103-103期:后三合尾 【379】 第[1]期进行中..."},
    {"中三跨度", "379", 3, "12900", "15550",
     "101-101期:中三跨度 【379】 101期:12900(290) 第[1]期中了√\r\n102-102期:中三跨度 【379】 102期:15550(555) 第[1]期挂了×\r\n103-103期:中三跨度 【379】 第[1]期进行中..."},
    {"中三合尾", "379", 3, "19990", "15550",
     "101-101期:中三合尾 【379】 101期:19990(999) 第[1]期中了√\r\n102-102期:中三合尾 【379】 102期:15550(555) 第[1]期挂了×\r\n103-103期:中三合尾 【379】 第[1]期进行中..."},
    {"前三跨度", "379", 3, "12845", "55545",
     "101-101期:前三跨度 【379】 101期:12845(128) 第[1]期中了√\r\n102-102期:前三跨度 【379】 102期:55545(555) 第[1]期挂了×\r\n103-103期:前三跨度 【379】 第[1]期进行中..."},
    {"前三合尾", "379", 3, "99945", "55545",
     "101-101期:前三合尾 【379】 101期:99945(999) 第[1]期中了√\r\n102-102期:前三合尾 【379】 102期:55545(555) 第[1]期挂了×\r\n103-103期:前三合尾 【379】 第[1]期进行中..."},
    // Label pairs: "12" ranks 1 2 0 3 4 5 6 7 8 9. 后二单双 takes its right label from the
    // second character (2: 双), the others from the last (9: 单, 大). 码数 plays no part.
    {"后二单双", "12", 9, "12372", "12345",
     "101-101期:后二单双 【单双】 101期:12372(单双) 第[1]期中了√\r\n102-102期:后二单双 【单双】 102期:12345(单双) 第[1]期挂了×\r\n103-103期:后二单双 【单双】 第[1]期进行中..."},
    {"后二大小", "12", 0, "12349", "12395",
     "101-101期:后二大小 【小大】 101期:12349(小大) 第[1]期中了√\r\n102-102期:后二大小 【小大】 102期:12395(小大) 第[1]期挂了×\r\n103-103期:后二大小 【小大】 第[1]期进行中..."},
    {"前二单双", "12", 2, "13345", "12345",
     "101-101期:前二单双 【单单】 101期:13345(单单) 第[1]期中了√\r\n102-102期:前二单双 【单单】 102期:12345(单单) 第[1]期挂了×\r\n103-103期:前二单双 【单单】 第[1]期进行中..."},
    {"前二大小", "12", 2, "15345", "51345",
     "101-101期:前二大小 【小大】 101期:15345(小大) 第[1]期中了√\r\n102-102期:前二大小 【小大】 102期:51345(小大) 第[1]期挂了×\r\n103-103期:前二大小 【小大】 第[1]期进行中..."},
    // A formula without a value ranks 0 1 2 ... 9, which gives these labels.
    {"后二单双", "1/0", 2, "12305", "12355",
     "101-101期:后二单双 【双单】 101期:12305(双单) 第[1]期中了√\r\n102-102期:后二单双 【双单】 102期:12355(双单) 第[1]期挂了×\r\n103-103期:后二单双 【双单】 第[1]期进行中..."},
    {"前二单双", "1/0", 2, "21345", "12345",
     "101-101期:前二单双 【双单】 101期:21345(双单) 第[1]期中了√\r\n102-102期:前二单双 【双单】 102期:12345(双单) 第[1]期挂了×\r\n103-103期:前二单双 【双单】 第[1]期进行中..."},
    {"后二大小", "1/0", 2, "12305", "12350",
     "101-101期:后二大小 【小大】 101期:12305(小大) 第[1]期中了√\r\n102-102期:后二大小 【小大】 102期:12350(小大) 第[1]期挂了×\r\n103-103期:后二大小 【小大】 第[1]期进行中..."},
    {"前二大小", "1/0", 2, "05345", "50345",
     "101-101期:前二大小 【小大】 101期:05345(小大) 第[1]期中了√\r\n102-102期:前二大小 【小大】 102期:50345(小大) 第[1]期挂了×\r\n103-103期:前二大小 【小大】 第[1]期进行中..."},
};

// In each history, 100 is a base row, 101 holds the hit digits and 102 the miss digits. With 期数 1
// and start 101, each drawn period gets its own plan, and a third plan waits for 103.
TEST(PlanWalk, EveryKindOnEveryGroupHitsMissesAndRuns)
{
    for (const KindCase& c : kKindCases) {
        const DrawRows rows = history({{"240101100", "00000"}, {"240101101", c.hitDigits}, {"240101102", c.missDigits}});
        const PlanResult result = run(c.play, rows, "240101101", 1, c.codes, c.formula);
        EXPECT_TRUE(result.boxChanged) << c.play;
        EXPECT_EQ(result.boxText, c.box) << c.play << " " << c.formula;
    }
}

TEST(PlanWalk, HitAtSecondDrawThenRunningLine)
{
    // 码数 4 of "123" gives the set 0123 in ascending order.
    const DrawRows rows = history({{"20240022", "99999"}, {"20240023", "11115"}, {"20240024", "56782"}});
    // Start 023 with 期数 3: draw 023 ends in 5 and misses, and draw 024 ends in 2 and hits at the
    // second period, so the finished line names only the deciding draw 024. The next plan starts
    // at 025, right after that draw, and waits at its first period.
    const PlanResult result = run("个位定位", rows, "20240023", 3, 4, "123");
    EXPECT_EQ(result.boxText,
              "023-025期:个位定位 【0123】 024期:56782(2) 第[2]期中了√\r\n"
              "025-027期:个位定位 【0123】 第[1]期进行中...");
}

TEST(PlanWalk, MissAtLastDrawAndRunningAfterTwoMisses)
{
    const DrawRows rows = history({{"100", "00000"}, {"101", "11115"}, {"102", "11116"}, {"103", "11117"},
                                   {"104", "11118"}, {"105", "11119"}});
    // Draws 101 to 103 end in 5, 6 and 7, none of them in 0123, so the first plan fails at its
    // third period. The next plan, labelled 104-106, misses with 8 and 9 and waits for 106 at
    // 第[3]期.
    const PlanResult result = run("个位定位", rows, "101", 3, 4, "123");
    EXPECT_EQ(result.boxText,
              "101-103期:个位定位 【0123】 103期:11117(7) 第[3]期挂了×\r\n"
              "104-106期:个位定位 【0123】 第[3]期进行中...");
}

TEST(PlanWalk, LabelsAreArithmeticAndDoNotWrap)
{
    // First label 998 with 期数 5 ends at 002; a plan decided at ...120 is followed by 121.
    DrawRows rows = history({{"240101997", "00000"}, {"240101998", "00001"}});
    // Plan 998 with 期数 5 ends at 998 + 4 = 1002, shown by its last three digits as 002. The hit at
    // 998 makes the next label start at 999.
    EXPECT_EQ(run("个位定位", rows, "240101998", 5, 4, "123").boxText,
              "998-002期:个位定位 【0123】 998期:00001(1) 第[1]期中了√\r\n"
              "999-003期:个位定位 【0123】 第[1]期进行中...");
    // The row after 120 is 240102001, yet the next plan is labelled 121-123, because labels come
    // from the deciding period plus one. That row still counts as the plan's first draw and misses
    // with 9, so the running line waits at 第[2]期.
    rows = history({{"240101119", "00000"}, {"240101120", "00001"}, {"240102001", "00009"}});
    EXPECT_EQ(run("个位定位", rows, "240101120", 3, 4, "123").boxText,
              "120-122期:个位定位 【0123】 120期:00001(1) 第[1]期中了√\r\n"
              "121-123期:个位定位 【0123】 第[2]期进行中...");
}

TEST(PlanWalk, ManyPlansShowTheLast120AndTheRunningOne)
{
    std::vector<std::pair<std::string, std::string>> rows;
    // Periods 1000 to 1130, each drawing 00001, so every one-period plan hits.
    for (int i = 0; i < 131; ++i)
        rows.push_back({std::to_string(1000 + i), "00001"});
    // With every plan finished, the box keeps only the newest 120 finished lines plus the running
    // one, so the plans for 1000 to 1010 are dropped.
    const PlanResult result = run("个位定位", history(rows), "", 1, 4, "123");
    // The oldest row starts the walk: 131 finished plans (1000..1130 decide), then the running one.
    const std::string box = result.boxText;
    std::vector<std::string> lines;
    // Splits the box on \r\n. The text after the last separator becomes the final entry, so a box
    // with no trailing separator yields one entry per line.
    for (std::size_t from = 0;;) {
        const std::size_t at = box.find("\r\n", from);
        lines.push_back(box.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            break;
        from = at + 2;
    }
    // 120 finished lines for 1011 to 1130, plus the running line for 1131.
    ASSERT_EQ(lines.size(), 121u);
    EXPECT_EQ(lines.front(), "011-011期:个位定位 【0123】 011期:00001(1) 第[1]期中了√");
    EXPECT_EQ(lines[119], "130-130期:个位定位 【0123】 130期:00001(1) 第[1]期中了√");
    EXPECT_EQ(lines.back(), "131-131期:个位定位 【0123】 第[1]期进行中...");
}

TEST(PlanWalk, StartPeriodMissingStartsAtTheOldestRow)
{
    // Start 999 is in no row, so the walk starts at 301. Draw 301 ends in 9 and misses, 302 ends
    // in 1 and hits at the second period, and the next plan starts at 303 and waits.
    const DrawRows rows = history({{"301", "00009"}, {"302", "00001"}});
    EXPECT_EQ(run("个位定位", rows, "999", 3, 4, "123").boxText,
              "301-303期:个位定位 【0123】 302期:00001(1) 第[2]期中了√\r\n"
              "303-305期:个位定位 【0123】 第[1]期进行中...");
}

TEST(PlanWalk, UndrawnRowInsideTheListEndsTheWalk)
{
    // A row without five digits counts as not drawn.
    const DrawRows rows = history({{"100", "00000"}, {"101", "1234"}, {"102", "00001"}});
    // The four-digit 101 counts as undrawn, so the walk stops there even though 102 has digits.
    // The only line is the plan from 101, waiting at its first period.
    EXPECT_EQ(run("个位定位", rows, "101", 3, 4, "123").boxText, "101-103期:个位定位 【0123】 第[1]期进行中...");
}

TEST(PlanWalk, FinishedLinesKeepMarksThatContainTheInProgressMark)
{
    // The running mark is set to 中, a character inside the finished mark 中了√. Finished lines must
    // keep their full text, while only the last line ends with 中.
    SettingsMirror mirror = bracketsMirror();
    mirror.inProgress = "中";
    const DrawRows rows = history({{"100", "00000"}, {"101", "00001"}, {"102", "00002"}});
    EXPECT_EQ(run("个位定位", rows, "101", 1, 4, "123", mirror).boxText,
              "101-101期:个位定位 【0123】 101期:00001(1) 第[1]期中了√\r\n"
              "102-102期:个位定位 【0123】 102期:00002(2) 第[1]期中了√\r\n"
              "103-103期:个位定位 【0123】 第[1]期中");
}

TEST(PlanWalk, NoWalkLeavesTheBoxAndStillGivesItsFavourites)
{
    const DrawRows rows = history({{"100", "00000"}, {"101", "00001"}});
    const std::string old = "a\r\nb\r\nc";
    // Neither an empty formula nor a newest row with an empty period gives a walk. In both cases
    // the old box is left as it is, and the ticked play's favourites still come from it: its three
    // lines, each closed by \r\n, then one closing \r\n.
    for (const auto& [label, testRows, formula] : std::vector<std::tuple<const char*, DrawRows, const char*>>{
             {"empty formula", rows, ""}, {"empty newest period", DrawRows{{"", ""}}, "123"}}) {
        const PlanResult result = run("后二定位", testRows, "", 3, 4, formula, bracketsMirror(), true, old);
        EXPECT_FALSE(result.boxChanged) << label;
        EXPECT_EQ(result.favourites, "a\r\nb\r\nc\r\n\r\n") << label;
    }
}

// An emptied list (a lottery whose pages give nothing) leaves no plan of the list it replaced.
TEST(PlanWalk, NoDrawsEmptyTheBoxAndGiveTheFavouritesNoPlanLine)
{
    // With no rows at all, the box is cleared and reported as changed whether or not a formula is
    // given, and the favourites hold only the closing \r\n.
    for (const char* formula : {"123", ""}) {
        const PlanResult result = run("后二定位", DrawRows{}, "101", 3, 4, formula, bracketsMirror(), true, "a\r\nb");
        EXPECT_TRUE(result.boxChanged) << formula;
        EXPECT_EQ(result.boxText, "") << formula;
        EXPECT_EQ(result.favourites, "\r\n") << formula;
    }

    PlansSnapshot snapshot;
    snapshot.startPeriod = "101";
    snapshot.mirror = bracketsMirror();
    // Every play gets formula 379, one period, three codes, a tick and an old box of two lines;
    // the snapshot holds no rows.
    for (auto& play : snapshot.plays)
        play = {"379", 1, 3, true, "101-101期:old\r\n102-102期:old running"};
    const PlansOutcome outcome = RefreshPlans(snapshot);
    // boxes is indexed by play number minus one. Each entry must hold an empty string rather than
    // no value, so every old box is replaced.
    for (const Play& play : PlayTable())
        EXPECT_EQ(outcome.boxes[static_cast<std::size_t>(play.number - 1)], std::optional<std::string>(""))
            << play.name;
    // Each ticked play still gives its empty line, and nothing more.
    for (FavouritesGroup group : {FavouritesGroup::Position, FavouritesGroup::TwoStar, FavouritesGroup::ThreeStar}) {
        const std::string& text = outcome.favourites.of(group);
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text.find_first_not_of("\r\n"), std::string::npos) << text;
    }
}

TEST(PlanWalk, PeriodsBelowOneClearTheBox)
{
    const DrawRows rows = history({{"100", "00000"}, {"101", "00001"}});
    // 期数 0 gives no plan, and the old box text is replaced by an empty one.
    const PlanResult result = run("个位定位", rows, "", 0, 4, "123", bracketsMirror(), false, "old");
    EXPECT_TRUE(result.boxChanged);
    EXPECT_EQ(result.boxText, "");
}

TEST(Favourites, TakesTheLastLinesOrAllOfAShortBox)
{
    // Twelve lines L1 to L12, each ended by \r\n, then a last line R with no separator.
    std::string twelve;
    for (int i = 1; i <= 12; ++i)
        twelve += "L" + std::to_string(i) + "\r\n";
    twelve += "R";
    const struct {
        std::string box;
        int count;
        std::string expected;
    } cases[] = {
        {twelve, 5, "L9\r\nL10\r\nL11\r\nL12\r\nR\r\n\r\n"},
        {"L1\r\nL2\r\nR", 5, "L1\r\nL2\r\nR\r\n\r\n"},
        {"L1\r\nR", 0, "\r\n"},
        {"L1\r\nR", -3, "\r\n"},
        {"", 5, "\r\n"},
        {"L1\r\nL2\r\n", 1, "L2\r\n\r\n"},  // text after the last separator is a line only when not empty
        {"L1\r\n\r\nR", 2, "\r\nR\r\n\r\n"},
    };
    // FavouritesText keeps the last count lines, ends each with \r\n and adds one more \r\n. A
    // count of zero or below, or an empty box, gives only that closing \r\n. In the last case the
    // empty line between L1 and R counts, so count 2 keeps it and R.
    for (const auto& c : cases)
        EXPECT_EQ(FavouritesText(c.box, c.count), c.expected) << c.box << " / " << c.count;
}

TEST(Favourites, GroupSendCountIsClampedAtBothEnds)
{
    // Three plan lines: two finished, one running.
    const DrawRows rows = history({{"100", "00000"}, {"101", "00001"}, {"102", "00002"}});
    // Three box lines (101 and 102 finished, 103 running), plus the separator after the last line
    // and the closing one: the favourites form of the whole box.
    const std::string all = run("个位定位", rows, "101", 1, 3, "123").boxText + "\r\n\r\n";
    const struct {
        const char* count;
        std::string expected;
    } cases[] = {
        {"-4294967295", "\r\n"},  // would wrap to 1 in 32 bits
        {"-2147483649", "\r\n"},  // would wrap to INT_MAX
        {"-99999999999999999999", "\r\n"},
        {"0", "\r\n"},
        {"4294967297", all},
        {"99999999999999999999", all},
    };
    // groupSendCount is text. Values past both ends of int must clamp, the negative ones to no
    // lines and the large ones to all three.
    for (const auto& c : cases) {
        SettingsMirror mirror = bracketsMirror();
        mirror.groupSendCount = c.count;
        EXPECT_EQ(run("个位定位", rows, "101", 1, 3, "123", mirror, true).favourites, c.expected) << c.count;
    }
}

TEST(Favourites, FullRefreshGathersTickedPlaysInRefreshOrder)
{
    // Every play gets formula 379, one period and three codes. The rows give one drawn period,
    // 101, whose last digit 5 misses 个位定位's set 379.
    PlansSnapshot snapshot;
    snapshot.rows = history({{"100", "00000"}, {"101", "12345"}});
    snapshot.startPeriod = "101";
    snapshot.mirror = bracketsMirror();
    // Keeps one line per ticked play, so only each running line reaches the favourites.
    snapshot.mirror.groupSendCount = "1";
    for (auto& play : snapshot.plays) {
        play.formula = "379";
        play.periods = 1;
        play.codes = 3;
    }
    // These are ticked in an order unlike the refresh order; the favourites below list 个位定位 before
    // 五星定位, following the refresh order.
    for (const char* name : {"五星定位", "个位定位", "后二胆码", "前二定位", "中三杀码"})
        snapshot.plays[FindPlay(name)->number - 1].favourite = true;
    // A ticked play without a formula gives its old box text.
    snapshot.plays[FindPlay("后三定位")->number - 1] = {"", 1, 3, true, "old line\r\nold running"};

    // 后三定位 contributes only the last line of its old box, placed by refresh order ahead of 中三杀码.
    const PlansOutcome outcome = RefreshPlans(snapshot);
    EXPECT_EQ(outcome.favourites.of(FavouritesGroup::Position),
              "102-102期:个位定位 【379】 第[1]期进行中...\r\n\r\n"
              "102-102期:五星定位 【379】 第[1]期进行中...\r\n\r\n");
    EXPECT_EQ(outcome.favourites.of(FavouritesGroup::TwoStar),
              "102-102期:后二胆码 【379】 第[1]期进行中...\r\n\r\n"
              "102-102期:前二定位 【379】 第[1]期进行中...\r\n\r\n");
    EXPECT_EQ(outcome.favourites.of(FavouritesGroup::ThreeStar),
              "old running\r\n\r\n"
              "102-102期:中三杀码 【379】 第[1]期进行中...\r\n\r\n");
    // A play that is not walked gets no box entry at all, unlike the empty string given to every
    // play when there are no draws.
    EXPECT_FALSE(outcome.boxes[FindPlay("后三定位")->number - 1].has_value());
    // boxes[0] is 个位定位, holding the miss at 101 and the running plan for 102.
    EXPECT_EQ(*outcome.boxes[0], "101-101期:个位定位 【379】 101期:12345(5) 第[1]期挂了×\r\n"
                                 "102-102期:个位定位 【379】 第[1]期进行中...");
}

}  // namespace
}  // namespace karovi
