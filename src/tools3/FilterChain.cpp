/*
 * Runs the three-star filter by walking a fixed table of seventeen stages over the start list, in
 * order. Each stage is a plain function that takes the list and the settings. Before each stage,
 * and again before output, the run checks the cancel flag. After each stage that carries a bar
 * position, it feeds that position to the progress callback. The output step removes repeats and
 * builds the count and cost summary.
 */
#include "tools3/FilterChain.h"

#include <array>

#include "tools3/FilterStages.h"

namespace karovi {
namespace {

// Instantiated once per DigitPair, so a pointer without the extra argument fits FilterStage::run;
// KeepPairSums does the same for PairSumGroup.
template <DigitPair pair>
void KillCombos(NumberList& list, const ThreeStarSettings& settings)
{
    KillTwoDigitCombos(list, settings, pair);
}

template <PairSumGroup group>
void KeepPairSums(NumberList& list, const ThreeStarSettings& settings)
{
    KeepPairSumCounts(list, settings, group);
}

// The array order is the run order. Stage 1 may rebuild the list in lookup-list order, and every
// later stage then works on that order.
constexpr std::array<FilterStage, 17> kStages = {{
    {"胆码组1", FilterDigitSetOne, std::nullopt},
    {"胆码组2", FilterDigitSetTwo, 10},
    {"定位杀号 杀两码综合", KillPositionsAndPairValues, 20},
    {"杀合尾 杀跨度", KillSumTailsAndSpans, 30},
    {"杀和值", KillSums, 40},
    {"杀混合", KillMixedShapes, 50},
    {"杀组选二码", KillGroupPairs, 60},
    {"垃圾大底 垃圾复式过滤", KillGarbageLists, 70},
    {"杀大小排列", KillSizeArrangements, 80},
    {"杀奇偶排列", KillParityArrangements, 90},
    {"杀二码组合 百十", KillCombos<DigitPair::BaiShi>, 100},
    {"杀二码组合 百个", KillCombos<DigitPair::BaiGe>, 110},
    {"杀二码组合 十个", KillCombos<DigitPair::ShiGe>, 120},
    {"定百十与百个两码合数", KeepPairSums<PairSumGroup::BaiShiAndBaiGe>, std::nullopt},
    {"定百十与十个两码合数", KeepPairSums<PairSumGroup::BaiShiAndShiGe>, std::nullopt},
    {"定百个与十个两码合数", KeepPairSums<PairSumGroup::BaiGeAndShiGe>, std::nullopt},
    {"杀012路", KillRoadPatterns, std::nullopt},
}};

}  // namespace

std::span<const FilterStage> ThreeStarStages()
{
    return kStages;
}

std::string ThreeStarSummary(int count)
{
    // For 150 numbers: " 共计直选：150注     共需投资300元".
    return " 共计直选：" + std::to_string(count) + "注     共需投资" + std::to_string(2 * count) + "元";
}

ThreeStarResult ThreeStarOutput(const NumberList& list)
{
    ThreeStarResult result{Deduplicated(list), {}};
    result.summary = ThreeStarSummary(result.numbers.count());
    return result;
}

std::optional<ThreeStarResult> RunThreeStarFilter(const ThreeStarSettings& settings, const FilterProgress& progress,
                                                  const std::atomic<bool>* cancel)
{
    // A null pointer means the run cannot be cancelled.
    const auto cancelled = [cancel] { return cancel != nullptr && cancel->load(); };
    NumberList list = ThreeStarStartList(settings);
    for (const FilterStage& stage : kStages) {
        if (cancelled())
            return std::nullopt;
        stage.run(list, settings);
        if (stage.progressAfter && progress)
            progress(*stage.progressAfter);
    }
    // Checked once more after the last stage, so a cancel set during stage 17 gives no result.
    if (cancelled())
        return std::nullopt;
    ThreeStarResult result = ThreeStarOutput(list);
    if (progress)
        progress(kFilterProgressMaximum);
    return result;
}

}  // namespace karovi
