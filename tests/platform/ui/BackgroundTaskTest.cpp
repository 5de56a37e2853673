/*
 * Tests BackgroundTask, which runs work off the UI thread and hands its progress reports and
 * result back to the UI thread through the event loop. The work gets a cancel flag and, when a
 * progress handler is given, a report function; concurrent mode runs pieces side by side, serial
 * mode runs them one at a time on one thread. cancel() drops undelivered reports, results and
 * waiting work, while stop(), the destructor and stopAll() also wait for the work to end.
 * Deliveries arrive only while the event loop runs, so the tests spin it with QTest::qWaitFor.
 */
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/BackgroundTask.h"

namespace karovi {
namespace {

using namespace std::chrono_literals;

// True on the thread that owns the application object, where every delivery is expected.
bool OnUiThread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

using Mode = BackgroundTask::Mode;

// What pieces of work did, in the order they did it, from whichever thread.
class Log {
public:
    void add(std::string entry)
    {
        std::lock_guard lock(m_mutex);
        m_entries.push_back(std::move(entry));
    }
    // Returns a copy taken under the lock, so the caller can compare it while work keeps adding.
    std::vector<std::string> entries() const
    {
        std::lock_guard lock(m_mutex);
        return m_entries;
    }

private:
    // Mutable so the const entries() can lock it; work threads add while the test thread reads.
    mutable std::mutex m_mutex;
    std::vector<std::string> m_entries;
};

// Spins the event loop for up to five seconds so queued deliveries run; false means the task was
// still running at the timeout.
bool WaitIdle(const BackgroundTask& task) { return QTest::qWaitFor([&] { return !task.isRunning(); }, 5000); }

TEST(BackgroundTask, ProgressArrivesOnTheUiThreadInOrderBeforeTheResult)
{
    std::vector<int> seen;
    std::vector<int> seenAtResult;
    std::string result;
    bool allOnUiThread = true;
    BackgroundTask task;
    // The three-argument run gives the work a report function, hands each report to the second
    // callable and the result to the third.
    task.run(
        [](const std::atomic<bool>&, const auto& report) {
            for (int position = 10; position <= 140; position += 10)
                report(position);
            return std::string("done");
        },
        [&](int position) {
            allOnUiThread = allOnUiThread && OnUiThread();
            seen.push_back(position);
        },
        [&](std::string text) {
            allOnUiThread = allOnUiThread && OnUiThread();
            seenAtResult = seen;
            result = std::move(text);
        });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !task.isRunning(); }, 5000));
    const std::vector<int> expected = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140};
    EXPECT_EQ(seen, expected);
    // seenAtResult holds the progress seen when the result came: all fourteen reports had already
    // arrived, so none follows the result.
    EXPECT_EQ(seenAtResult, expected);
    EXPECT_EQ(result, "done");
    EXPECT_TRUE(allOnUiThread);
}

TEST(BackgroundTask, ProgressIsDroppedWithItsResultOnCancel)
{
    std::vector<int> seen;
    std::vector<int> results;
    BackgroundTask task;
    const auto progress = [&](int position) { seen.push_back(position); };
    const auto deliver = [&](int value) { results.push_back(value); };

    // Report 1 is posted before the cancel but not yet handed over (the event loop has not run
    // since); report 2 comes after the cancel. Neither arrives, nor does the result.
    auto posted = std::make_shared<std::atomic<bool>>(false);
    task.run(
        [posted](const std::atomic<bool>& cancel, const auto& report) {
            report(1);
            *posted = true;
            // Waiting for the flag places report 2 after the cancel.
            while (!cancel)
                std::this_thread::sleep_for(1ms);
            report(2);
            return 3;
        },
        progress, deliver);
    // A plain sleep, not the event loop, so report 1 is still queued and undelivered when cancel
    // runs.
    while (!*posted)
        std::this_thread::sleep_for(1ms);
    task.cancel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !task.isRunning(); }, 5000));
    // Extra event-loop time gives any queued delivery its chance to arrive before checking that
    // none did.
    QTest::qWait(20);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(results.empty());

    // Work run after the cancel reports again.
    task.run(
        [](const std::atomic<bool>&, const auto& report) {
            report(4);
            return 5;
        },
        progress, deliver);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !task.isRunning(); }, 5000));
    // The cancel does not leave the task refusing later reports or results.
    EXPECT_EQ(seen, std::vector<int>{4});
    EXPECT_EQ(results, std::vector<int>{5});
}

TEST(BackgroundTask, NoProgressArrivesAfterTheTaskHasGone)
{
    // The work goes on reporting after its task has gone; the reports go nowhere.
    auto reports = std::make_shared<std::atomic<int>>(0);
    auto seen = std::make_shared<int>(0);
    {
        BackgroundTask task;
        task.run(
            [reports](const std::atomic<bool>& cancel, const auto& report) {
                while (!cancel) {
                    report(1);
                    ++*reports;
                    std::this_thread::sleep_for(1ms);
                }
                report(2);
                return 0;
            },
            [seen](int) { ++*seen; }, [](int) {});
        // Three reports made ensure some are queued when the task is destroyed at the closing
        // brace.
        while (*reports < 3)
            std::this_thread::sleep_for(1ms);
    }
    QTest::qWait(20);
    // Destroying the task set the cancel flag that ends the loop and discarded the queued reports,
    // so seen stays zero.
    EXPECT_EQ(*seen, 0);
}

TEST(BackgroundTask, SerialWorkRunsOnOneThreadOneAfterAnotherInTheOrderRun)
{
    Log log;
    std::promise<void> firstBegun;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::vector<std::thread::id> threads(3);
    std::vector<int> delivered;
    BackgroundTask task(Mode::Serial);
    for (int n = 1; n <= 3; ++n) {
        // The two-argument run gives the work only the cancel flag and hands its result to the
        // callable.
        task.run(
            [&, n](const std::atomic<bool>&) {
                threads[n - 1] = std::this_thread::get_id();
                log.add(std::to_string(n) + " begins");
                if (n == 1) {
                    firstBegun.set_value();
                    released.wait();  // the later pieces were run while this one is under way
                }
                log.add(std::to_string(n) + " ends");
                return n;
            },
            [&](int n) { delivered.push_back(n); });
    }
    // While piece 1 waits, pieces 2 and 3 are already queued; 20 ms of event loop would let them
    // start wrongly, yet the log must show only piece 1 begun.
    firstBegun.get_future().wait();
    QTest::qWait(20);
    EXPECT_EQ(log.entries(), std::vector<std::string>{"1 begins"});
    release.set_value();
    ASSERT_TRUE(WaitIdle(task));
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"1 begins", "1 ends", "2 begins", "2 ends", "3 begins", "3 ends"}));
    EXPECT_EQ(delivered, (std::vector<int>{1, 2, 3}));
    // All three pieces ran on one thread, and not the test thread.
    EXPECT_EQ(threads[1], threads[0]);
    EXPECT_EQ(threads[2], threads[0]);
    EXPECT_NE(threads[0], std::this_thread::get_id());
}

TEST(BackgroundTask, CancelEndsTheRunningWorkAndDropsTheWaitingWorkOfASerialTask)
{
    Log log;
    std::vector<std::string> delivered;
    BackgroundTask task(Mode::Serial);
    // idle is counted once for the whole cancel, not once for the cancelled piece and once for the
    // dropped one.
    QSignalSpy idle(&task, &BackgroundTask::idle);
    const auto deliver = [&](std::string what) { delivered.push_back(std::move(what)); };
    std::promise<void> started;
    task.run(
        [&](const std::atomic<bool>& cancel) {
            started.set_value();
            while (!cancel)
                std::this_thread::sleep_for(1ms);
            log.add("running work saw the cancel");
            return std::string("running");
        },
        deliver);
    // Queued behind the running piece, this one is dropped by the cancel before it begins.
    task.run(
        [&](const std::atomic<bool>&) {
            log.add("waiting work began");
            return std::string("waiting");
        },
        deliver);
    started.get_future().wait();
    task.cancel();
    ASSERT_TRUE(WaitIdle(task));
    EXPECT_EQ(log.entries(), std::vector<std::string>{"running work saw the cancel"});
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(idle.count(), 1);

    // Work run after the cancel runs and is delivered.
    task.run([](const std::atomic<bool>&) { return std::string("later"); }, deliver);
    ASSERT_TRUE(WaitIdle(task));
    EXPECT_EQ(delivered, std::vector<std::string>{"later"});
}

// stop() and the destructor cancel the work and wait for its end however long it takes: no
// worker is left running on its own with what it captured.
TEST(BackgroundTask, StopAndTheDestructorWaitForTheWorkToEnd)
{
    for (const Mode mode : {Mode::Concurrent, Mode::Serial}) {
        for (const bool destroy : {false, true}) {
            SCOPED_TRACE(testing::Message() << (mode == Mode::Serial ? "serial" : "concurrent")
                                            << (destroy ? ", destructor" : ", stop()"));
            Log log;
            // use_count() counts the copies held by the two work lambdas; back at 1 proves the
            // task released its work, not only cancelled it.
            auto held = std::make_shared<int>(0);  // captured by the work
            std::atomic<int> begun = 0;
            std::atomic<bool> ended = false;
            auto task = std::make_unique<BackgroundTask>(mode);
            // A piece that keeps working a while after the cancel, and one that watches its flag
            // (beside it, or in a serial task waiting for its turn).
            task->run(
                [&, held](const std::atomic<bool>& cancel) {
                    ++begun;
                    while (!cancel)
                        std::this_thread::sleep_for(1ms);
                    // These 200 ms after the cancel expose a stop or destructor that returns too
                    // early: ended is still false unless they waited.
                    std::this_thread::sleep_for(200ms);
                    ended = true;
                    return 0;
                },
                [](int) {});
            task->run(
                [&, held](const std::atomic<bool>& cancel) {
                    ++begun;
                    while (!cancel)
                        std::this_thread::sleep_for(1ms);
                    log.add("watching work ended");
                    return 0;
                },
                [](int) {});
            // A serial task starts only its first piece, so one begins before stopping; the
            // concurrent task starts both.
            const int pieces = mode == Mode::Serial ? 1 : 2;
            while (begun < pieces)
                std::this_thread::sleep_for(1ms);
            if (destroy)
                task.reset();
            else
                task->stop();
            EXPECT_TRUE(ended);
            EXPECT_EQ(held.use_count(), 1);  // the work and what it held are gone
            // A serial task's waiting work never began; a concurrent task's ran beside the first.
            EXPECT_EQ(log.entries().size(), mode == Mode::Serial ? 0u : 1u);
            if (!destroy) {
                bool ranAfterStop = false;
                // Work run after stop() has not run by the time the task is destroyed, which waits
                // for any work to end.
                task->run([&](const std::atomic<bool>&) { return ranAfterStop = true; }, [](bool) {});
                task.reset();
                EXPECT_FALSE(ranAfterStop);
            }
        }
    }
}

TEST(BackgroundTask, WorkThatThrowsGivesNoResultAndTheSerialThreadGoesOn)
{
    std::vector<int> delivered;
    BackgroundTask task(Mode::Serial);
    QSignalSpy idle(&task, &BackgroundTask::idle);
    // A thrown std::exception and a thrown int both give no result, and the third piece still runs
    // and delivers.
    task.run([](const std::atomic<bool>&) -> int { throw std::runtime_error("no page"); },
             [&](int n) { delivered.push_back(n); });
    task.run([](const std::atomic<bool>&) -> int { throw 7; }, [&](int n) { delivered.push_back(n); });
    task.run([](const std::atomic<bool>&) { return 3; }, [&](int n) { delivered.push_back(n); });
    ASSERT_TRUE(WaitIdle(task));
    EXPECT_EQ(delivered, std::vector<int>{3});
    // idle comes once, after the last of the three pieces.
    EXPECT_EQ(idle.count(), 1);
}

TEST(BackgroundTask, StopAllStopsEveryTaskOfTheThread)
{
    std::atomic<int> begun = 0;
    std::atomic<int> ended = 0;
    const auto watching = [&](const std::atomic<bool>& cancel) {
        ++begun;
        while (!cancel)
            std::this_thread::sleep_for(1ms);
        ++ended;
        return 0;
    };
    BackgroundTask concurrent;
    BackgroundTask serial(Mode::Serial);
    concurrent.run(watching, [](int) {});
    concurrent.run(watching, [](int) {});
    serial.run(watching, [](int) {});
    while (begun < 3)
        std::this_thread::sleep_for(1ms);
    // stopAll reaches every BackgroundTask of this thread in both modes and returns only after
    // each watching piece has ended, so ended is 3 right after.
    BackgroundTask::stopAll();
    EXPECT_EQ(ended, 3);
}

}  // namespace
}  // namespace karovi
