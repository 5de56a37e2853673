#include "draws/ui/DrawUpdater.h"

#include <QLabel>
#include <QMetaObject>
#include <algorithm>

#include "draws/DrawMerge.h"
#include "draws/ui/DrawAnnouncer.h"
#include "draws/ui/WorkerInbox.h"
#include "shell/ui/AppState.h"

namespace karovi {

DrawUpdater::DrawUpdater(AppState& state, Controls controls, SourceAddresses addresses, DrawAnnouncer& announcer,
                         QObject* parent)
    : QObject(parent),
      state_(state),
      controls_(std::move(controls)),
      addresses_(std::move(addresses)),
      announcer_(announcer),
      today_(&CivilDate::today),
      inbox_(std::make_shared<WorkerInbox<DrawUpdater>>(this))
{
    // A child, so that the window's findChild reaches it; as a member it leaves its parent first.
    timer_.setParent(this);
    timer_.setObjectName(QStringLiteral("时钟_更新"));
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &DrawUpdater::startUpdate);
}

DrawUpdater::~DrawUpdater()
{
    inbox_->detach();
    // A page request still under way is cut short, and waited for, so that the program never
    // ends under it.
    worker_.stop();
}

void DrawUpdater::startUpdate()
{
    if (running_) {
        pending_ = true;
        return;
    }
    launch();
}

void DrawUpdater::reloadDraws()
{
    ++generation_;
    if (running_) {
        // The running update's lottery and list are gone: stop asking its sources.
        worker_.cancel();
        pending_ = true;
        return;
    }
    launch();
}

void DrawUpdater::launch()
{
    running_ = true;
    pending_ = false;
    timer_.stop();
    if (controls_.setRunning)
        controls_.setRunning(true);

    const int generation = generation_;
    const int lottery = controls_.lotteryChoice ? controls_.lotteryChoice() : 0;
    const CivilDate today = today_ ? today_() : CivilDate::today();

    // A lottery none of whose pages has an address has nothing to fetch: no worker for that.
    const LotteryBranch* branch = LotteryBranchOf(lottery);
    const bool anyAddress =
        branch != nullptr && std::any_of(branch->sources.begin(), branch->sources.end(), [&](DrawSource source) {
            return !SourceUrl(source, addresses_.of(source)).empty();
        });
    if (!anyAddress) {
        apply(generation, lottery, {});
        return;
    }

    worker_.start([inbox = inbox_, addresses = addresses_, fetcher = fetcher_, generation, lottery,
                   today](const std::atomic<bool>& cancel) {
        std::vector<ScrapedDraws> scraped = ScrapeLottery(lottery, addresses, today, fetcher, &cancel);
        inbox->post([generation, lottery, scraped = std::move(scraped)](DrawUpdater& self) mutable {
            self.apply(generation, lottery, std::move(scraped));
        });
    });
}

void DrawUpdater::apply(int generation, int lottery, std::vector<ScrapedDraws> scraped)
{
    running_ = false;

    if (generation == generation_) {
        DrawListModel& list = state_.drawList();
        const DrawRows& before = list.rows();
        DrawRows merged = MergeLotteryDraws(before, lottery, scraped);
        const int added = static_cast<int>(merged.size() - before.size());
        // Rewriting an unchanged list would only lose the user's selection.
        if (merged != before)
            list.setRows(std::move(merged));

        if (controls_.periodPart != nullptr)
            controls_.periodPart->setText(QString::fromStdString(list.period(0)));
        if (controls_.digitsPart != nullptr)
            controls_.digitsPart->setText(QString::fromStdString(list.digits(0)));

        std::string startPeriod = state_.startPeriod();
        const NewDrawCheck check = CheckNewDraw(list.rows(), lastSeenPeriod_, startPeriod);
        if (check.startPeriodSet)
            state_.setStartPeriod(startPeriod);
        if (check.newDraw)
            newDrawStep();
        emit updateApplied(lottery, added, check.newDraw);
    }

    if (pending_) {
        launch();
        return;
    }
    finish();
}

void DrawUpdater::newDrawStep()
{
    // 语音 only mutes the voice: the plans follow every new draw.
    if (state_.voiceOn())
        announcer_.announce(state_.drawList().digits(0));
    emit state_.planSettingsReloadRequested();
    emit state_.allPlansRefreshRequested();
}

void DrawUpdater::finish()
{
    if (controls_.setRunning)
        controls_.setRunning(false);
    timer_.start(kUpdateIntervalMs);
    emit idle();
}

}  // namespace karovi
