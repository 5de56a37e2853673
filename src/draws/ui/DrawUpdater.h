#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "draws/DrawFetch.h"
#include "draws/DrawSources.h"
#include "draws/PageScrapers.h"
#include "draws/ScrapedDraws.h"
#include "platform/ui/BackgroundTask.h"

namespace karovi {

class AppState;
class DrawAnnouncer;

// Brings the chosen lottery's newest draws into the draw list. One update runs at a time: a
// worker thread fetches and cuts the lottery's pages, then the UI thread merges the lines into
// the list and sorts it and, at a new draw, speaks its digits (when 语音 is on) and says so
// (newDrawArrived); a list changed under the same newest draw speaks nothing (drawsChanged).
//
// The lottery (the state's lotteryChoice) is read once when an update starts. A reload (the list
// emptied by a lottery choice or 手动更新) during an update drops that update's result and starts a
// fresh one when it ends.
// The timer 时钟_更新 starts the next update 15 seconds after one ends.
class DrawUpdater final : public QObject {
    Q_OBJECT
public:
    static constexpr int kUpdateIntervalMs = 15000;

    // What the updater drives in the main window.
    struct Controls {
        std::function<void(bool running)> setRunning;  // 按钮_更新 and 组合框_开奖 disabled while true
    };

    DrawUpdater(AppState& state, Controls controls, SourceAddresses addresses, DrawAnnouncer& announcer,
                QObject* parent = nullptr);
    ~DrawUpdater() override;

    // For tests: how pages are fetched, and the day the pages are read on.
    void setFetcher(PageFetcher fetcher) { m_fetcher = std::move(fetcher); }
    void setClock(std::function<CivilDate()> today) { m_today = std::move(today); }
    void setAddresses(SourceAddresses addresses) { m_addresses = std::move(addresses); }

    // Starts an update on the list as it is (start-up, the timer). While one runs, the next
    // starts when it ends.
    void startUpdate();
    // The list was emptied: results of the running update are dropped and a fresh update runs.
    void reloadDraws();

    bool isRunning() const { return m_running; }
    QTimer& timer() { return m_timer; }
    // Row 0's period at the last new draw.
    const std::string& lastSeenPeriod() const { return m_lastSeenPeriod; }

signals:
    // An update brought a new newest draw (row 0 differs from the last one seen); its digits
    // are already being spoken when 语音 is on.
    void newDrawArrived();
    // An update changed which draws the list holds without bringing a new newest draw: a reload
    // that fills the emptied list again under the newest draw already seen, say with older draws.
    void drawsChanged();
    // An update's result was applied (not emitted for dropped results).
    void updateApplied(int lottery, int rowsAdded, bool newDraw);
    // No update is running any more and the timer is armed.
    void idle();

private:
    void launch();
    void apply(int lottery, std::vector<ScrapedDraws> scraped);
    // An update has ended, applied or dropped: the next one, or the timer.
    void updateEnded();
    void newDrawStep();

    AppState& m_state;
    Controls m_controls;
    SourceAddresses m_addresses;
    DrawAnnouncer& m_announcer;
    PageFetcher m_fetcher;
    std::function<CivilDate()> m_today;
    QTimer m_timer;
    BackgroundTask m_scraping;  // the running update's page requests
    bool m_running = false;
    bool m_pending = false;
    std::string m_lastSeenPeriod;
};

}  // namespace karovi
