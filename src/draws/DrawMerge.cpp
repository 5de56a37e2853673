#include "draws/DrawMerge.h"

#include <algorithm>
#include <array>

#include "common/DrawSort.h"
#include "common/PeriodText.h"

namespace karovi {

namespace {

bool IsPeriodText(const std::string& period)
{
    return !period.empty() && std::all_of(period.begin(), period.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool Accepts(const DrawRows& rows, const ScrapedLine& line)
{
    if (!IsPeriodText(line.period) || !IsDrawn(line.digits))
        return false;
    if (!rows.empty() && PeriodValue(line.period) <= PeriodValue(rows.front().period))
        return false;
    return std::none_of(rows.begin(), rows.end(),
                        [&](const DrawRow& row) { return row.period == line.period; });
}

}  // namespace

int MergeScrapedDraws(DrawRows& rows, const ScrapedDraws& scraped, VisitOrder visit, Placement placement)
{
    int added = 0;
    auto take = [&](const ScrapedLine& line) {
        if (!Accepts(rows, line))
            return;
        DrawRow row{line.period, line.digits};
        if (placement == Placement::InsertAtTop)
            rows.insert(rows.begin(), std::move(row));
        else
            rows.push_back(std::move(row));
        ++added;
    };
    if (visit == VisitOrder::FirstToLast)
        std::for_each(scraped.lines.begin(), scraped.lines.end(), take);
    else
        std::for_each(scraped.lines.rbegin(), scraped.lines.rend(), take);
    return added;
}

DrawRows MergeLotteryDraws(DrawRows rows, int lottery, const std::vector<ScrapedDraws>& scraped)
{
    const LotteryBranch* branch = LotteryBranchOf(lottery);
    if (branch != nullptr) {
        const std::size_t n = std::min(branch->sources.size(), scraped.size());
        for (std::size_t i = 0; i < n; ++i)
            MergeScrapedDraws(rows, scraped[i], branch->visit, branch->placement);
    }
    SortDrawRows(rows);
    return rows;
}

NewDrawCheck CheckNewDraw(const DrawRows& rows, std::string& lastSeenPeriod, std::string& startPeriod)
{
    NewDrawCheck check;
    if (rows.empty() || rows.front().period == lastSeenPeriod)
        return check;
    check.newDraw = true;
    lastSeenPeriod = rows.front().period;
    if (startPeriod.empty() && rows.size() > kStartPeriodRow) {
        startPeriod = rows[kStartPeriodRow].period;
        check.startPeriodSet = true;
    }
    return check;
}

}  // namespace karovi
