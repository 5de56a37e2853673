#include "draws/ui/DrawUpdater.h"

#include <QMetaObject>

#include "draws/DrawMerge.h"
#include "draws/ui/DrawAnnouncer.h"
#include "shell/ui/AppState.h"

namespace karovi {

DrawUpdater::DrawUpdater(AppState& state, Controls controls, SourceAddresses addresses, DrawAnnouncer& announcer,
                         QObject* parent)
    : QObject(parent),
      m_state(state),
      m_controls(std::move(controls)),
      m_addresses(std::move(addresses)),
      m_announcer(announcer),
      m_today(&CivilDate::today)
{
    // A child, so that the window's findChild reaches it; as a member it leaves its parent first.
    m_timer.setParent(this);
    m_timer.setObjectName(QStringLiteral("时钟_更新"));
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &DrawUpdater::startUpdate);
    connect(&m_scraping, &BackgroundTask::idle, this, &DrawUpdater::updateEnded);
}

DrawUpdater::~DrawUpdater() = default;

void DrawUpdater::startUpdate()
{
    if (m_running) {
        m_pending = true;
        return;
    }
    launch();
}

void DrawUpdater::reloadDraws()
{
    if (m_running) {
        // The running update's lottery and list are gone: stop asking its sources and drop
        // what they give.
        m_scraping.cancel();
        m_pending = true;
        return;
    }
    launch();
}

void DrawUpdater::launch()
{
    m_running = true;
    m_pending = false;
    m_timer.stop();
    if (m_controls.setRunning)
        m_controls.setRunning(true);

    const int lottery = m_state.lotteryChoice();
    const CivilDate today = m_today ? m_today() : CivilDate::today();

    // A lottery none of whose pages has an address has nothing to fetch: no worker for that.
    if (!LotteryHasAddress(lottery, m_addresses)) {
        apply(lottery, {});
        updateEnded();
        return;
    }

    m_scraping.run(
        [addresses = m_addresses, fetcher = m_fetcher, lottery, today](const std::atomic<bool>& cancel) {
            return ScrapeLottery(lottery, addresses, today, fetcher, &cancel);
        },
        [this, lottery](std::vector<ScrapedDraws> scraped) { apply(lottery, std::move(scraped)); });
}

void DrawUpdater::apply(int lottery, std::vector<ScrapedDraws> scraped)
{
    m_running = false;
    DrawListModel& list = m_state.drawList();
    const DrawRows& before = list.rows();
    DrawRows merged = MergeLotteryDraws(before, lottery, scraped);
    const int added = static_cast<int>(merged.size() - before.size());
    // Rewriting an unchanged list would only lose the user's selection.
    const bool changed = merged != before;
    if (changed)
        list.setRows(std::move(merged));

    std::string startPeriod = m_state.startPeriod();
    const NewDrawCheck check = CheckNewDraw(list.rows(), m_lastSeenPeriod, startPeriod);
    if (check.startPeriodSet)
        m_state.setStartPeriod(startPeriod);
    if (check.newDraw)
        newDrawStep();
    else if (changed)
        emit drawsChanged();
    emit updateApplied(lottery, added, check.newDraw);
}

void DrawUpdater::newDrawStep()
{
    // 语音 only mutes the voice: the plans follow every new draw.
    if (m_state.voiceOn())
        m_announcer.announce(m_state.drawList().digits(0));
    emit newDrawArrived();
}

void DrawUpdater::updateEnded()
{
    if (m_scraping.isRunning())
        return;  // a handler of the update just applied has started the next one
    m_running = false;
    if (m_pending) {
        launch();
        return;
    }
    if (m_controls.setRunning)
        m_controls.setRunning(false);
    m_timer.start(kUpdateIntervalMs);
    emit idle();
}

}  // namespace karovi
