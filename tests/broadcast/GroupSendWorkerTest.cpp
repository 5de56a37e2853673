/*
 * Tests a worker that runs posted jobs in the order they were posted, one after another on its own
 * thread. Each job receives a ChatDesktop and a stop flag. The worker gets the desktop from the
 * factory passed to its constructor. The fixture's factory counts its calls, records the thread it
 * ran on, and returns an in-memory desktop built from the fixture's one. The tests then read what
 * the jobs did through the fixture desktop's log. `drain` depends on post order: a marker job has
 * run only once every earlier job has finished.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "broadcast/GroupSendWorker.h"
#include "broadcast/SendFavourites.h"
#include "support/InMemoryChatDesktop.h"

namespace karovi {
namespace {

using test::InMemoryChatDesktop;
using test::Window;
using test::WindowId;
using ::testing::ElementsAreArray;

// A worker on the in-memory desktop, counting the desktops it makes and where.
class GroupSendWorkerTest : public ::testing::Test {
protected:
    GroupSendWorkerTest()
        : worker([this] {
              // Counted so a test can show that the factory runs once, however many jobs use the
              // desktop.
              ++desktopsMade;
              desktopThread = std::this_thread::get_id();
              return std::make_unique<InMemoryChatDesktop>(desktop);
          })
    {
        // The windows are set after the worker is built. This works because the factory has not
        // yet run (see TheDesktopIsMadeOnceOnTheWorkerThread, which shows it runs on the worker
        // thread when first needed).
        desktop.setWindows({Window(1, "A"), Window(2, "B")});
    }

    void postSend(const std::string& tag)
    {
        // Only the three-star and two-star flags are 1. Each send therefore pastes two texts into
        // each of the two windows, each followed by Enter: 8 log entries per send.
        GroupSendSettings settings{1, 1, 0, 0, 0, "", 1};
        // The tag starts every pasted text, so the log shows which send each entry came from.
        SendJob job = MakeSendJob(settings, SendTexts{tag + "三星", tag + "二星", "", ""}, {WindowId(1), WindowId(2)});
        // The job is captured by value because the lambda runs later on the worker thread, after
        // this method has returned.
        worker.post([job](ChatDesktop& d, const std::atomic<bool>& stop) { SendFavourites(job, d, stop); });
    }

    // Returns once every job posted before has run.
    void drain()
    {
        std::promise<void> done;
        // Capturing `done` by reference is sound only because the wait below keeps this frame
        // alive until the marker job has set it.
        worker.post([&done](ChatDesktop&, const std::atomic<bool>&) { done.set_value(); });
        done.get_future().wait();
    }

    InMemoryChatDesktop desktop;
    int desktopsMade = 0;
    std::thread::id desktopThread;
    // Declared last, so it is built after `desktop` and the counters its factory touches, and
    // destroyed before them.
    GroupSendWorker worker;
};

TEST_F(GroupSendWorkerTest, ASendQueuedDuringAnotherRunsAfterItWhole)
{
    // The next paste blocks inside the desktop. The first send stays in the middle of its run
    // while the second is posted.
    desktop.holdNextPaste();
    postSend("自动");
    desktop.waitUntilHeld();  // the automatic send is at its first paste
    postSend("测试");
    desktop.resume();
    drain();
    // All 8 entries of the first send come before any entry of the second, so a queued send never
    // interleaves with the running one.
    EXPECT_THAT(desktop.log(), ElementsAreArray({
        "A: 自动三星", "A: Enter", "B: 自动三星", "B: Enter", "A: 自动二星", "A: Enter", "B: 自动二星", "B: Enter",
        "A: 测试三星", "A: Enter", "B: 测试三星", "B: Enter", "A: 测试二星", "A: Enter", "B: 测试二星", "B: Enter",
    }));
}

TEST_F(GroupSendWorkerTest, TheDesktopIsMadeOnceOnTheWorkerThread)
{
    drain();
    drain();
    EXPECT_EQ(desktopsMade, 1);
    // The factory ran on a thread other than the test's.
    EXPECT_NE(desktopThread, std::this_thread::get_id());
}

TEST_F(GroupSendWorkerTest, StopEndsTheRunningJobAndDropsTheWaitingOnes)
{
    std::promise<void> started;
    bool sawStop = false;
    bool laterRan = false;
    worker.post([&](ChatDesktop&, const std::atomic<bool>& stop) {
        started.set_value();
        // Spins until the worker raises the stop flag it shares with the running job.
        while (!stop)
            std::this_thread::yield();
        sawStop = true;
    });
    worker.post([&](ChatDesktop&, const std::atomic<bool>&) { laterRan = true; });
    started.get_future().wait();
    // sawStop and laterRan are read right after stop() returns. This holds only if stop() returns
    // after the running job has ended and after the queued job has been discarded.
    worker.stop();
    EXPECT_TRUE(sawStop);
    EXPECT_FALSE(laterRan);

    // Posting after a stop does nothing, and a second stop() still returns.
    worker.post([&](ChatDesktop&, const std::atomic<bool>&) { laterRan = true; });  // dropped
    worker.stop();
    EXPECT_FALSE(laterRan);
}

}  // namespace
}  // namespace karovi
