#include "engine/CodeRanking.h"

namespace karovi {

CodeRankingResult CodeRanking(std::string_view, std::string_view, int codeCount)
{
    std::string ranking = "0123456789";
    return {ranking, ranking.substr(0, codeCount < 0 ? 0 : codeCount)};
}
std::string SortedDigitSet(std::string_view) { return {}; }
std::string_view SizeLabel(std::string_view) { return "小"; }
std::string_view ParityLabel(std::string_view) { return "双"; }
std::string_view LabelDigits(std::string_view) { return {}; }
std::uint16_t CodeRank::digitMask() const { return 0; }
PreparedFormula::PreparedFormula(std::string_view formula) : formula_(formula) {}
void PreparedFormula::substitute(std::string_view, std::string& out) const { out = formula_; }
CodeRank RankCodes(const PreparedFormula&, std::string_view, int, EvaluatorScratch&) { return {}; }
CodeRank RankResult(std::string_view, int) { return {}; }
std::string DigitsOfMask(std::uint16_t) { return {}; }

}  // namespace karovi
