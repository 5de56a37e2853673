#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/ui/BackgroundWorker.h"

namespace karovi {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(BackgroundWorker, StopCancelsAndWaitsOnlyAsLongAsItMay)
{
    // Work that watches its flag ends when stopped, and stop() returns when it has.
    auto ended = std::make_shared<std::atomic<int>>(0);
    {
        BackgroundWorker worker;
        for (int k = 0; k < 2; ++k)
            worker.start([ended](const std::atomic<bool>& cancel) {
                while (!cancel)
                    std::this_thread::sleep_for(5ms);
                ++*ended;
            });
        worker.stop();
        EXPECT_EQ(*ended, 2);
    }

    // Work that ignores its flag is not waited for past the limit; it ends on its own later.
    auto release = std::make_shared<std::atomic<bool>>(false);
    BackgroundWorker stubborn;
    stubborn.start([release](const std::atomic<bool>&) {
        while (!*release)
            std::this_thread::sleep_for(5ms);
    });
    const auto started = Clock::now();
    stubborn.stop(100ms);
    EXPECT_LT(Clock::now() - started, 1s);
    *release = true;
}

}  // namespace
}  // namespace karovi
