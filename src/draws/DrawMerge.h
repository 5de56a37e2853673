#pragma once

#include <string>
#include <vector>

#include "common/DrawRow.h"
#include "draws/DrawSources.h"
#include "draws/ScrapedDraws.h"

namespace karovi {

// Merges one source's lines into the rows, visiting them in the branch's order. A line is
// taken when its period is a text of digits whose value is greater than that of row 0 at that
// moment (an empty list takes any period), when no row has the same period already, and when
// its digits are a drawn draw's five digits. Returns how many rows were added.
int MergeScrapedDraws(DrawRows& rows, const ScrapedDraws& scraped, VisitOrder visit, Placement placement);

// The whole update of one lottery on the rows it started from: every source of the branch
// merged in order, then the rows sorted newest first. `scraped` holds one entry per source of
// the branch (missing entries count as empty pages).
DrawRows MergeLotteryDraws(DrawRows rows, int lottery, const std::vector<ScrapedDraws>& scraped);

// The new-draw test after an update. When row 0's period differs from lastSeen, it becomes
// lastSeen and an empty startPeriod takes the sixteenth row's period (when there is one).
// A list left empty is no new draw and changes nothing.
struct NewDrawCheck {
    bool newDraw = false;
    bool startPeriodSet = false;
};
NewDrawCheck CheckNewDraw(const DrawRows& rows, std::string& lastSeenPeriod, std::string& startPeriod);

// Row of the list whose period becomes the start period at a new draw (the sixteenth row).
inline constexpr int kStartPeriodRow = 15;

}  // namespace karovi
