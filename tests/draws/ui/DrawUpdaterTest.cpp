/*
 * Exercises the draw updater against pages it is fed: an update fetches the chosen lottery's
 * sources off the GUI thread, merges their rows into the app state's draw list, refreshes the
 * status-bar labels, speaks a new newest draw and arms the timer again. The fixture's fetcher
 * serves pages by source and can hold one mid-request, so a test can change the lottery or reload
 * while an update is in flight. Later tests use a dripping server, a backtracking page and a
 * stalling site to check that every ending rearms the timer and none waits on a hung request.
 */
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>

#include "draws/ui/DrawUpdater.h"
#include "shell/ui/AppState.h"
#include "shell/ui/NewestDrawStatus.h"
#include "support/BacktrackingPage.h"
#include "support/LocalHttpServer.h"
#include "support/ui/ClipRecorder.h"

namespace karovi {
namespace {

using enum VoiceClip;

// Pages by source, served from the worker thread; a source can be held until released.
struct FakePages {
    // Guards every field below; the fetcher runs on the worker thread while the test thread calls
    // set, hold and waitAsked.
    std::mutex mutex;
    // One condition variable serves both directions: the fetcher wakes waitAsked after recording a
    // request, and hold wakes a fetcher blocked on its source.
    std::condition_variable changed;
    std::map<DrawSource, std::string> pages;
    // A source absent from the map counts as not held, because operator[] inserts false on first
    // use.
    std::map<DrawSource, bool> held;
    // Every source the fetcher was called for, in call order and with repeats.
    std::vector<DrawSource> asked;

    PageFetcher fetcher()
    {
        // The URL is ignored and the page is chosen by source alone; a source that was never set
        // yields an empty page.
        return [this](DrawSource source, const std::string&) {
            std::unique_lock lock(mutex);
            asked.push_back(source);
            // Notifying before the wait lets waitAsked see a request even when the fetch then
            // blocks on a held source.
            changed.notify_all();
            changed.wait(lock, [&] { return !held[source]; });
            return pages[source];
        };
    }
    void set(DrawSource source, std::string page)
    {
        std::lock_guard lock(mutex);
        pages[source] = std::move(page);
    }
    void hold(DrawSource source, bool on)
    {
        std::lock_guard lock(mutex);
        held[source] = on;
        changed.notify_all();
    }
    // A request made before this call satisfies it at once; false means the source was not asked
    // for within five seconds.
    bool waitAsked(DrawSource source)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(5), [&] {
            return std::find(asked.begin(), asked.end(), source) != asked.end();
        });
    }
};

// Rows of the 天津 page layout: "<td class="chart-bg-qh">20" + period, then the digits with commas.
std::string TianjinPage(std::initializer_list<std::pair<const char*, const char*>> rows)
{
    std::string page = "<table>\r\n";
    for (const auto& [period, digits] : rows)
        page += std::string("      <tr>\r\n        <td class=\"chart-bg-qh\">20") + period + "</td>\r\n        <td>" +
                digits + "</td>  \r\n      </tr>\r\n";
    return page + "</table>\r\n";
}

// Same rows as TianjinPage, but without the tr wrapper and with a single space after the digits
// cell.
std::string ChongqingPage(std::initializer_list<std::pair<const char*, const char*>> rows)
{
    std::string page = "<table>\r\n";
    for (const auto& [period, digits] : rows)
        page += std::string("            <td class=\"chart-bg-qh\">20") + period + "</td>\r\n            <td>" + digits +
                "</td> \r\n";
    return page + "</table>\r\n";
}

// Periods in row order, which the expectations below give newest first.
std::vector<std::string> Periods(const DrawListModel& list)
{
    std::vector<std::string> periods;
    for (const DrawRow& row : list.rows())
        periods.push_back(row.period);
    return periods;
}

using P = std::vector<std::string>;

class DrawUpdaterTest : public ::testing::Test {
protected:
    // Every source gets a non-empty address, since a lottery whose source has none ends its update
    // at once, as ALotteryWithoutAddressesEndsAtOnce shows; the fake fetcher never reads it.
    DrawUpdaterTest()
    {
        for (const DrawSourceInfo& info : AllSources())
            addresses.of(info.source) = "http://127.0.0.1:9";
        // Choice 6 is 天津时时彩, fetched from the Tianjin source; tests that pick choice 0 fill the
        // Chongqing sources instead.
        state.setLotteryChoice(6);
        DrawUpdater::Controls controls;
        // Records each call; the tests expect true at an update's start and false at its end.
        controls.setRunning = [this](bool running) { runningShown.push_back(running); };
        ShowNewestDraw(state.drawList(), &periodPart, &digitsPart);  // the status bar, as the shell shows it
        updater = std::make_unique<DrawUpdater>(state, controls, addresses, announcer);
        updater->setFetcher(pages.fetcher());
        // A fixed clock gives the updater the same today on every run.
        updater->setClock([] { return CivilDate{2018, 12, 14}; });
    }

    // A failed wait inside this helper ends only the helper, not the calling test, so callers
    // still go on to their own checks.
    void runUpdate(bool reload = false)
    {
        QSignalSpy idle(updater.get(), &DrawUpdater::idle);
        if (reload) {
            // Cleared first, as the lottery-change test below does, so the reload fills the list
            // from the pages alone.
            state.drawList().clear();
            updater->reloadDraws();
        } else {
            updater->startUpdate();
        }
        ASSERT_TRUE(idle.wait(5000));
    }

    test::ClipRecorder recorder;
    AppState state;
    DrawAnnouncer announcer;
    QLabel periodPart, digitsPart;
    SourceAddresses addresses;
    FakePages pages;
    std::vector<bool> runningShown;
    // Declared last, so it is destroyed first, before the state, announcer, addresses and the
    // pages whose fetcher it holds.
    std::unique_ptr<DrawUpdater> updater;
};

TEST_F(DrawUpdaterTest, FirstUpdateFillsTheListAndCountsAsANewDraw)
{
    // The page lists rows oldest first; the list keeps them newest first.
    pages.set(DrawSource::Tianjin, TianjinPage({{"181214041", "5,5,0,1,7"}, {"181214042", "9,0,4,4,2"}}));
    QSignalSpy newDraws(updater.get(), &DrawUpdater::newDrawArrived);
    QSignalSpy applied(updater.get(), &DrawUpdater::updateApplied);

    runUpdate();
    EXPECT_EQ(Periods(state.drawList()), (P{"181214042", "181214041"}));
    EXPECT_EQ(periodPart.text(), "181214042");
    EXPECT_EQ(digitsPart.text(), "90442");
    EXPECT_EQ(runningShown, (std::vector<bool>{true, false}));
    EXPECT_EQ(updater->lastSeenPeriod(), "181214042");
    EXPECT_EQ(newDraws.count(), 1);
    ASSERT_EQ(applied.count(), 1);
    // The signal's second argument is 2, this page's row count, and its third is true on this
    // first update.
    EXPECT_EQ(applied[0][1].toInt(), 2);
    EXPECT_TRUE(applied[0][2].toBool());
    // The timer starts the next update 15 seconds after this one ended.
    EXPECT_TRUE(updater->timer().isActive());
    EXPECT_EQ(updater->timer().interval(), DrawUpdater::kUpdateIntervalMs);
    EXPECT_EQ(updater->timer().objectName(), "时钟_更新");
    // Waits for the lead-in and five digit clips, which arrive over about three seconds.
    QTRY_COMPARE_WITH_TIMEOUT(recorder.clips.size(), 6u, 5000);
    // Only the newest row, 90442, is spoken.
    EXPECT_EQ(recorder.clips, (std::vector<VoiceClip>{LeadIn, Digit9, Digit0, Digit4, Digit4, Digit2}));

    // The same page again: nothing new, no new draw; the status bar still shows row 0.
    recorder.clear();
    runUpdate();
    EXPECT_EQ(Periods(state.drawList()), (P{"181214042", "181214041"}));
    EXPECT_EQ(periodPart.text(), "181214042");
    EXPECT_EQ(newDraws.count(), 1);
    EXPECT_TRUE(recorder.clips.empty());

    // 语音 off: the next draw is not spoken, but the plans still follow it.
    state.setVoiceOn(false);
    pages.set(DrawSource::Tianjin, TianjinPage({{"181214042", "9,0,4,4,2"}, {"181214043", "1,2,3,4,5"}}));
    runUpdate();
    EXPECT_EQ(Periods(state.drawList()), (P{"181214043", "181214042", "181214041"}));
    EXPECT_EQ(newDraws.count(), 2);
    // The announcer starts the lead-in inside announce, so a short wait is enough to show nothing
    // was spoken.
    QTest::qWait(100);
    EXPECT_TRUE(recorder.clips.empty());
}

TEST_F(DrawUpdaterTest, StartPeriodIsTakenFromTheSixteenthRowAtTheFirstNewDrawThatHasOne)
{
    std::string rows;
    // Builds rows numbered first to last, oldest first, padding the number to three digits; the
    // padding holds only below 100, which these pages keep to.
    auto page = [](int first, int last) {
        std::string text;
        for (int n = first; n <= last; ++n)
            text += "        <td class=\"chart-bg-qh\">20181214" + std::string(n < 10 ? "00" : "0") + std::to_string(n) +
                    "</td>\r\n        <td>1,2,3,4,5</td>  \r\n";
        return text;
    };
    pages.set(DrawSource::Tianjin, page(1, 10));
    runUpdate();
    // Ten rows have no sixteenth row, so no start period is set.
    EXPECT_EQ(state.startPeriod(), "");
    pages.set(DrawSource::Tianjin, page(1, 20));
    runUpdate();
    // With rows 1 to 20 the list runs 020 down to 001, and its sixteenth row, index 15, is 020 −
    // 15 = 005.
    EXPECT_EQ(state.startPeriod(), "181214005");
    // A reload keeps it.
    pages.set(DrawSource::Tianjin, page(21, 40));
    // The reload brings rows 21 to 40, whose sixteenth row would be 040 − 15 = 025, yet the start
    // period stays 005.
    runUpdate(true);
    EXPECT_EQ(state.startPeriod(), "181214005");
}

TEST_F(DrawUpdaterTest, ALotteryChosenDuringAnUpdateLeavesOnlyItsOwnDraws)
{
    // Choice 0 fetches both Chongqing sources, asking Chongqing2 before Chongqing3.
    state.setLotteryChoice(0);
    pages.set(DrawSource::Chongqing3, ChongqingPage({{"181214023", "9,2,7,3,5"}}));
    pages.set(DrawSource::Tianjin, TianjinPage({{"181214041", "5,5,0,1,7"}}));
    // Holding Chongqing2 keeps the first update inside its fetch until the test releases it.
    pages.hold(DrawSource::Chongqing2, true);
    QSignalSpy idle(updater.get(), &DrawUpdater::idle);

    updater->startUpdate();
    ASSERT_TRUE(pages.waitAsked(DrawSource::Chongqing2));
    EXPECT_TRUE(updater->isRunning());

    // 彩种选择 天津时时彩: the list is emptied and a reload asked for while 重庆 is still fetching.
    state.setLotteryChoice(6);
    state.drawList().clear();
    updater->reloadDraws();
    // Released only after the reload, so the old update's fetch returns into an update that has
    // already been dropped.
    pages.hold(DrawSource::Chongqing2, false);
    ASSERT_TRUE(idle.wait(5000));

    EXPECT_EQ(Periods(state.drawList()), (P{"181214041"}));
    EXPECT_EQ(periodPart.text(), "181214041");
    // The dropped update stopped asking its sources; the controls stayed disabled in between.
    EXPECT_EQ(std::count(pages.asked.begin(), pages.asked.end(), DrawSource::Chongqing3), 0);
    // One true for the first update's start, one for the reload's, and a single false when the
    // reload ends.
    EXPECT_EQ(runningShown, (std::vector<bool>{true, true, false}));
    // The dropped update emits no idle of its own.
    EXPECT_EQ(idle.count(), 1);
}

TEST_F(DrawUpdaterTest, PagesThatGiveNothingLeaveTheListAsItWas)
{
    // A list already present, as if loaded before the first update.
    state.drawList().setRows({{"181214042", "90442"}, {"181214041", "55017"}});
    QSignalSpy newDraws(updater.get(), &DrawUpdater::newDrawArrived);
    // An empty page parses to no rows.
    pages.set(DrawSource::Tianjin, "");
    runUpdate();
    EXPECT_EQ(Periods(state.drawList()), (P{"181214042", "181214041"}));
    // The first update after start-up sees this list's row 0 for the first time.
    EXPECT_EQ(newDraws.count(), 1);

    // A reload whose pages give nothing leaves an empty list, which is no new draw.
    runUpdate(true);
    EXPECT_TRUE(state.drawList().isEmpty());
    EXPECT_EQ(periodPart.text(), "");
    EXPECT_EQ(newDraws.count(), 1);
    // The empty list does not reset the last seen period.
    EXPECT_EQ(updater->lastSeenPeriod(), "181214042");
}

// Only a new newest draw is news; any other change of the list's draws has a signal of its own,
// so that the plans follow it.
TEST_F(DrawUpdaterTest, AListChangedUnderTheSameNewestDrawIsSaidWithoutANewDraw)
{
    QSignalSpy newDraws(updater.get(), &DrawUpdater::newDrawArrived);
    QSignalSpy changes(updater.get(), &DrawUpdater::drawsChanged);
    const std::string two = TianjinPage({{"181214041", "5,5,0,1,7"}, {"181214042", "9,0,4,4,2"}});
    const std::string four = TianjinPage({{"181214039", "1,1,1,1,1"},
                                          {"181214040", "2,2,2,2,2"},
                                          {"181214041", "5,5,0,1,7"},
                                          {"181214042", "9,0,4,4,2"}});
    const std::string next = TianjinPage({{"181214042", "9,0,4,4,2"}, {"181214043", "1,2,3,4,5"}});
    const P twoRows{"181214042", "181214041"}, fourRows{"181214042", "181214041", "181214040", "181214039"};
    // newDraws and changes are the spies' running totals after the step, not counts for the step
    // alone.
    const struct {
        const char* name;
        std::string page;
        bool reload;
        P periods;
        int newDraws;
        int changes;
    } steps[] = {
        {"the first draws", two, false, twoRows, 1, 0},
        {"the same page", two, false, twoRows, 1, 0},
        {"older draws under the newest", four, true, fourRows, 1, 1},
        {"the same list again after a reload", four, true, fourRows, 1, 2},
        {"a reload that gives nothing", "", true, {}, 1, 2},
        {"a new draw", next, false, {"181214043", "181214042"}, 2, 2},
    };
    // Traced: the four-row reload keeps 181214042 newest, so only drawsChanged fires; the same
    // four rows after another reload fire it again, since that reload emptied the list first; the
    // empty reload fires neither; and the new draw fires newDrawArrived but not drawsChanged.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        pages.set(DrawSource::Tianjin, step.page);
        runUpdate(step.reload);
        EXPECT_EQ(Periods(state.drawList()), step.periods);
        EXPECT_EQ(newDraws.count(), step.newDraws);
        EXPECT_EQ(changes.count(), step.changes);
    }
}

TEST_F(DrawUpdaterTest, ALotteryWithoutAddressesEndsAtOnce)
{
    // With Tianjin's address cleared, choice 6 has no source left to fetch.
    addresses.of(DrawSource::Tianjin).clear();
    // The updater is given the edited addresses explicitly.
    updater->setAddresses(addresses);
    state.drawList().setRows({{"181214042", "90442"}});
    updater->startUpdate();
    // The update ends inside startUpdate without reaching a fetch, so there is nothing to wait
    // for.
    EXPECT_FALSE(updater->isRunning());
    EXPECT_EQ(runningShown, (std::vector<bool>{true, false}));
    EXPECT_EQ(Periods(state.drawList()), (P{"181214042"}));
    EXPECT_EQ(periodPart.text(), "181214042");
    // Even this immediate end arms the timer again.
    EXPECT_TRUE(updater->timer().isActive());
    EXPECT_TRUE(pages.asked.empty());
}

TEST_F(DrawUpdaterTest, TheTimerIsArmedAgainHoweverAnUpdateEnds)
{
    // A page that trickles in for ever.
    test::RawSocketServer dripping([](test::RawConnection& c) {
        // The declared length is never reached, so the response never completes by itself.
        c.send("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
        c.drip("<");
    });
    addresses.of(DrawSource::Tianjin) = "http://127.0.0.1:" + std::to_string(dripping.port());
    updater->setAddresses(addresses);
    const struct {
        const char* name;
        PageFetcher fetch;
    } cases[] = {
        {"a page past its deadline",
         [](DrawSource source, const std::string& url) {
             // Gives up on the dripping page after 1000 ms, well inside the 5-second idle wait.
             return FetchSourcePage(source, url, nullptr, std::chrono::milliseconds(1000));
         }},
        {"a fetch that throws",
         [](DrawSource, const std::string&) -> std::string { throw std::runtime_error("out of memory"); }},
        {"a failed request", [](DrawSource, const std::string&) { return std::string(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        updater->setFetcher(c.fetch);
        // Cleared so each case checks its own true and false pair.
        runningShown.clear();
        QSignalSpy idle(updater.get(), &DrawUpdater::idle);
        updater->startUpdate();
        // While an update runs the timer is stopped; it is armed again only when the update ends.
        EXPECT_FALSE(updater->timer().isActive());
        ASSERT_TRUE(idle.wait(5000));
        EXPECT_FALSE(updater->isRunning());
        EXPECT_EQ(runningShown, (std::vector<bool>{true, false}));
        EXPECT_TRUE(updater->timer().isActive());
        EXPECT_EQ(updater->timer().interval(), DrawUpdater::kUpdateIntervalMs);
    }
}

TEST_F(DrawUpdaterTest, APageMadeToBacktrackLeavesTheUpdatesTheirRhythm)
{
    state.setLotteryChoice(0);
    // Every row after the first sends the page's pattern backtracking close to PCRE2's own
    // match limit: half a minute of work and more without the cut's budget.
    pages.set(DrawSource::Chongqing2, test::BacktrackingPage(20, test::kChongqing2Row22));
    pages.set(DrawSource::Chongqing3, ChongqingPage({{"181214023", "9,2,7,3,5"}}));

    runUpdate();
    // Besides the Chongqing3 row the list gets 181214022, so the backtracking page still yields a
    // row rather than failing as a whole.
    EXPECT_EQ(Periods(state.drawList()), (P{"181214023", "181214022"}));
    EXPECT_EQ(runningShown, (std::vector<bool>{true, false}));
    // The next update comes 15 seconds after this one, as after any other.
    EXPECT_TRUE(updater->timer().isActive());
    EXPECT_EQ(updater->timer().interval(), DrawUpdater::kUpdateIntervalMs);
}

// A result site that may stop answering: a request that comes while it stalls gets its page
// only when the site goes away.
struct StallingSite {
    StallingSite()
    {
        // Serves every path with the same one-row Tianjin page once any stall is over.
        http.server().Get(".*", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(mutex);
            // Whether a request stalls is fixed when it arrives: a later stall(false) does not
            // free a request already waiting, only closing does.
            const bool stalled = stalling;
            ++requests;
            changed.notify_all();
            changed.wait(lock, [&] { return !stalled || closing; });
            response.set_content(TianjinPage({{"181214041", "5,5,0,1,7"}}), "text/html");
        });
        EXPECT_TRUE(http.start());
    }
    // Sets closing before stopping the server, so stalled handlers return and stop does not wait
    // on them.
    ~StallingSite()
    {
        {
            std::lock_guard lock(mutex);
            closing = true;
            changed.notify_all();
        }
        http.stop();
    }
    void stall(bool on)
    {
        std::lock_guard lock(mutex);
        stalling = on;
    }
    bool waitRequests(int count)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(5), [&] { return requests >= count; });
    }

    std::mutex mutex;
    std::condition_variable changed;
    // Starts true so the very first request stalls.
    bool stalling = true;
    bool closing = false;
    int requests = 0;
    test::LocalHttpServer http;
};

TEST_F(DrawUpdaterTest, AReloadOrTheEndCutsAStalledPageRequestShort)
{
    using Clock = std::chrono::steady_clock;
    StallingSite site;
    addresses.of(DrawSource::Tianjin) = "http://127.0.0.1:" + std::to_string(site.http.port());
    updater->setAddresses(addresses);
    updater->setFetcher({});  // the real HTTP client
    QSignalSpy idle(updater.get(), &DrawUpdater::idle);

    updater->startUpdate();
    // The first request is now stuck until the site closes.
    ASSERT_TRUE(site.waitRequests(1));
    // A reload does not wait for the stalled request's 30-second time-out.
    site.stall(false);
    const auto reloaded = Clock::now();
    state.drawList().clear();
    // The reload has to abandon the stuck request and fetch anew; that second request is answered
    // at once.
    updater->reloadDraws();
    ASSERT_TRUE(idle.wait(5000));
    // 3 seconds is a tenth of the 30-second time-out the stalled request would otherwise run to.
    EXPECT_LT(Clock::now() - reloaded, std::chrono::milliseconds(3000));
    EXPECT_EQ(Periods(state.drawList()), (P{"181214041"}));

    // Nor does the end of the program.
    site.stall(true);
    updater->startUpdate();
    // The third request, from this update, stalls like the first.
    ASSERT_TRUE(site.waitRequests(3));
    const auto ended = Clock::now();
    // Destroying the updater must not wait for the stalled request; the site releases it only
    // later, in its destructor.
    updater.reset();
    EXPECT_LT(Clock::now() - ended, std::chrono::milliseconds(2500));
}

}  // namespace
}  // namespace karovi
