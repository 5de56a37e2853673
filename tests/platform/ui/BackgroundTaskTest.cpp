#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/BackgroundTask.h"

namespace karovi {
namespace {

using namespace std::chrono_literals;

bool OnUiThread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

TEST(BackgroundTask, ProgressArrivesOnTheUiThreadInOrderBeforeTheResult)
{
    std::vector<int> seen;
    std::vector<int> seenAtResult;
    std::string result;
    bool allOnUiThread = true;
    BackgroundTask task;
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
            while (!cancel)
                std::this_thread::sleep_for(1ms);
            report(2);
            return 3;
        },
        progress, deliver);
    while (!*posted)
        std::this_thread::sleep_for(1ms);
    task.cancel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !task.isRunning(); }, 5000));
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
        while (*reports < 3)
            std::this_thread::sleep_for(1ms);
    }
    QTest::qWait(20);
    EXPECT_EQ(*seen, 0);
}

}  // namespace
}  // namespace karovi
