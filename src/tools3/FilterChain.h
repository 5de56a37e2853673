#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/NumberList.h"
#include "tools3/ThreeStarSettings.h"

namespace karovi {

// One stage of the three-star chain and the position of the progress bar (0 to 140) once it
// has run, where it moves the bar.
struct FilterStage {
    std::string_view name;
    void (*run)(NumberList& list, const ThreeStarSettings& settings);
    std::optional<int> progressAfter;
};

inline constexpr int kFilterProgressMaximum = 140;

// The seventeen stages in the order a run takes them. The bar shows 10 after stage 2, 10 more
// after each stage up to 120 after stage 13, stays there through the 合数 and road stages and
// reaches 140 in the output step.
std::span<const FilterStage> ThreeStarStages();

// What a run shows: the remaining numbers, each once, in their order (the text has no blank
// after the last), and the summary of their count and cost.
struct ThreeStarResult {
    NumberList numbers;
    std::string summary;
};

// " 共计直选：N注     共需投资2N元": N numbers at 2 元 each.
std::string ThreeStarSummary(int count);

// The output step: the list without repeats and its summary.
ThreeStarResult ThreeStarOutput(const NumberList& list);

// Reports a new position of the progress bar; called on the thread of the run.
using FilterProgress = std::function<void(int position)>;

// A whole run: the start list through every stage, then the output step. Between stages it
// looks at `cancel` and gives up (no result) once it is set.
std::optional<ThreeStarResult> RunThreeStarFilter(const ThreeStarSettings& settings,
                                                  const FilterProgress& progress = {},
                                                  const std::atomic<bool>* cancel = nullptr);

}  // namespace karovi
