#include "draws/DrawMerge.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <unordered_set>

#include "common/DrawSort.h"
#include "common/PeriodText.h"

namespace karovi {

namespace {

bool IsPeriodText(const std::string& period)
{
    return !period.empty() && std::all_of(period.begin(), period.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

int MergeScrapedDraws(DrawRows& rows, const ScrapedDraws& scraped, VisitOrder visit, Placement placement)
{
    // A line is taken when it is newer than row 0 and its period is not listed yet. Row 0 is the
    // newest line taken at the top, or the first line appended to an empty list.
    std::optional<std::int64_t> newest;
    if (!rows.empty())
        newest = PeriodValue(rows.front().period);
    // The periods taken, looked up at once. The rows are looked through line by line while few
    // lines are new (one new draw an update, as a rule); once many are, the rows that could equal
    // one are gathered instead: those newer than row 0 (a list sorted by hand), since every
    // line taken is newer than row 0 too.
    std::unordered_set<std::string> listed;
    const std::optional<std::int64_t> rowZero = newest;
    int lookThroughs = 8;
    const auto isListed = [&](const std::string& period) {
        if (listed.contains(period))
            return true;
        if (lookThroughs > 0) {
            if (--lookThroughs > 0)
                return std::any_of(rows.begin(), rows.end(), [&](const DrawRow& row) { return row.period == period; });
            for (const DrawRow& row : rows)
                if (PeriodValue(row.period) > *rowZero)
                    listed.insert(row.period);
        }
        return listed.contains(period);
    };
    DrawRows taken;
    auto take = [&](const ScrapedLine& line) {
        if (!IsPeriodText(line.period) || !IsDrawn(line.digits))
            return;
        const std::int64_t value = PeriodValue(line.period);
        if ((newest && value <= *newest) || isListed(line.period))
            return;
        listed.insert(line.period);
        if (placement == Placement::InsertAtTop || !newest)
            newest = value;
        taken.push_back({line.period, line.digits});
    };
    if (visit == VisitOrder::FirstToLast)
        std::for_each(scraped.lines.begin(), scraped.lines.end(), take);
    else
        std::for_each(scraped.lines.rbegin(), scraped.lines.rend(), take);
    // Each line put at the top goes above the one taken before it.
    if (placement == Placement::InsertAtTop)
        rows.insert(rows.begin(), std::make_move_iterator(taken.rbegin()), std::make_move_iterator(taken.rend()));
    else
        rows.insert(rows.end(), std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end()));
    return static_cast<int>(taken.size());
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
