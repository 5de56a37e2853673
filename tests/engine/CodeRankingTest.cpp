#include "engine/CodeRanking.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace karovi {
namespace {

TEST(CodeRanking, RanksTheDigitsOfTheResultByFirstAppearance)
{
    const struct {
        const char* formula;
        const char* base;
        int codes;
        const char* ranking;
        const char* codeSet;
    } cases[] = {
        // 1+2*314 = 629
        {"A+B*L", "12345", 3, "6290134578", "629"},
        {"A+B*L", "12345", 1, "6290134578", "6"},
        // a base draw outside the list: "*" alone evaluates to 0
        {"A*B", "", 3, "0123456789", "012"},
        // lower-case letters are left for the evaluator, which drops them
        {"a+1", "12345", 2, "1023456789", "10"},
        // F..J are the base draw's own digits again
        {"F", "78901", 1, "7012345689", "7"},
        {"J*10+I", "78901", 2, "1023456789", "10"},
        {"A+B+C+D+E", "12345", 4, "1502346789", "1502"},
        {"L+M+N", "", 3, "7401235689", "740"},
        {"APB", "34000", 2, "1203456789", "12"},
        // "." and "-" are removed: -12.5 ranks as 125
        {"0-12.5", "", 5, "1250346789", "12503"},
        // a "\" in the result ranks as an eleventh character
        {"A\\B", "72000", 3, "7\\012345689", "7\\0"},
        // an evaluation that fails ranks the ten digits in order
        {"A/0", "12345", 3, "0123456789", "012"},
        // 码数 past the ranking, 0 and negative
        {"A+B*L", "12345", 9, "6290134578", "629013457"},
        {"A+B*L", "12345", 12, "6290134578", "6290134578"},
        {"A+B*L", "12345", 0, "6290134578", ""},
        {"A+B*L", "12345", -1, "6290134578", ""},
        // a short digits text leaves the missing letters empty
        {"A+E", "12", 1, "1023456789", "1"},
    };
    for (const auto& c : cases) {
        const CodeRankingResult result = CodeRanking(c.formula, c.base, c.codes);
        EXPECT_EQ(result.ranking, c.ranking) << c.formula << " with " << c.base;
        EXPECT_EQ(result.codeSet, c.codeSet) << c.formula << " with " << c.base << ", " << c.codes;
    }
    EXPECT_EQ(CodeRanking("A\\B", "72000", 11).ranking.size(), 11u);
}

TEST(CodeRanking, DerivedSetsAndLabels)
{
    EXPECT_EQ(SortedDigitSet("629"), "269");
    EXPECT_EQ(SortedDigitSet("7\\0"), "07");                       // "\" is no digit
    EXPECT_EQ(SortedDigitSet("629013457"), "012345679");
    EXPECT_EQ(SortedDigitSet(""), "");

    const struct {
        const char* set;
        std::string_view size;
        std::string_view parity;
    } labels[] = {
        {"6", "大", "双"}, {"4", "小", "双"}, {"5", "大", "单"}, {"3", "小", "单"},
        {"56", "大", "双"}, {"65", "小", "双"}, {"789", "大", "双"}, {"75", "小", "双"},
        {"35", "小", "单"}, {"53", "小", "双"}, {"629", "小", "双"}, {"7\\0", "小", "双"},
        // 码数 0: the empty set is a piece of every group text
        {"", "大", "单"},
    };
    for (const auto& l : labels) {
        EXPECT_EQ(SizeLabel(l.set), l.size) << l.set;
        EXPECT_EQ(ParityLabel(l.set), l.parity) << l.set;
    }
    EXPECT_EQ(LabelDigits("大"), "56789");
    EXPECT_EQ(LabelDigits("小"), "01234");
    EXPECT_EQ(LabelDigits("单"), "13579");
    EXPECT_EQ(LabelDigits("双"), "02468");
}

TEST(CodeRanking, PreparedFormulaGivesWhatCodeRankingGives)
{
    const char* formulas[] = {
        "A+B*L", "(A+B)*C-D/E", "sin(A+B)*M", "ctg(C)*N+J", "A^2+B*L", "APB+F-G", "(A-B)/(C-D)",
        "tg(A*B)/E", "A\\B+C", "cos(F+G+H+I+J)*L/M", "A/B/C/D/E*N", "K+O+A", "a+A", "",
        // letters that join neighbouring digits into longer numbers
        "AB+C", "A1*B", "2A-L", "LM/A", "A.5+B", "(A)(B)", "A^B^C-D", "-A*-B", "sin(A)cos(B)",
    };
    std::mt19937 random(7);
    std::uniform_int_distribution<int> digit(0, 9);
    EvaluatorScratch scratch;
    for (const char* text : formulas) {
        const PreparedFormula formula(text);
        for (int i = 0; i < 300; ++i) {
            std::string base;
            for (int k = 0; k < 5; ++k)
                base.push_back(static_cast<char>('0' + digit(random)));
            if (i % 50 == 0)
                base.resize(i % 6);  // short or missing base draws too
            const int codes = i % 10;
            const CodeRank rank = RankCodes(formula, base, codes, scratch);
            const CodeRankingResult expected = CodeRanking(text, base, codes);
            ASSERT_EQ(rank.ranking(), expected.ranking) << text << " with " << base;
            ASSERT_EQ(rank.codeSet(), expected.codeSet) << text << " with " << base;
            ASSERT_EQ(DigitsOfMask(rank.digitMask()), SortedDigitSet(expected.codeSet));
        }
    }
}

TEST(CodeRanking, RanksAnyTextItIsGiven)
{
    EXPECT_EQ(RankResult("-12.5", 4).ranking(), "1250346789");
    EXPECT_EQ(RankResult("7\\\\", 3).codeSet(), "7\\0");
    // not an evaluator result, but ranked by the same rule
    EXPECT_EQ(RankResult("x-1.5x", 3).ranking(), "x150234678" "9");
    EXPECT_EQ(RankResult("x-1.5x", 3).codeSet(), "x15");
}

TEST(CodeRanking, SubstitutesLettersBeforeEvaluating)
{
    std::string text;
    PreparedFormula("A+F*L-M/N+PK").substitute("12345", text);
    EXPECT_EQ(text, "1+1*314-168/258+*K");
    PreparedFormula("E+J").substitute("123", text);
    EXPECT_EQ(text, "+");
}

}  // namespace
}  // namespace karovi
