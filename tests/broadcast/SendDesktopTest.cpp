/*
 * Specifies SendDesktop, which holds a ChatDesktopFactory, calls it on the first get() and returns
 * that same desktop on later calls. When the factory yields nullptr, or the factory is empty,
 * get() still returns a desktop whose unavailableReason is kNoChatDesktopReason. Chat discovery
 * and favourites sending pass that reason on in their results, and find or send nothing.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "broadcast/ChatDiscovery.h"
#include "broadcast/SendDesktop.h"
#include "broadcast/SendFavourites.h"
#include "support/InMemoryChatDesktop.h"

namespace karovi {
namespace {

using test::InMemoryChatDesktop;
using test::Window;
using test::WindowId;

TEST(SendDesktop, TheFactoryMakesTheDesktopOnceWhenFirstAskedFor)
{
    InMemoryChatDesktop shared;
    shared.setWindows({Window(1, "群A")});
    int made = 0;
    SendDesktop desktop([&] {
        ++made;
        return std::make_unique<InMemoryChatDesktop>(shared);
    });
    // Construction alone does not call the factory.
    EXPECT_EQ(made, 0);
    ChatDesktop& first = desktop.get();
    // A second get() returns the same object without calling the factory again.
    EXPECT_EQ(&desktop.get(), &first);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(first.topLevelWindows().size(), 1u);
}

// A factory that makes no desktop (or no factory at all) is no crash: the group send says the
// desktop is unavailable, as it does without X11, and posts nothing.
TEST(SendDesktop, WithoutADesktopFromTheFactoryNothingIsLookedAtOrSentAndTheReasonIsGiven)
{
    int made = 0;
    // The first entry is a factory that returns nullptr; the second, `{}`, is an empty factory.
    const ChatDesktopFactory factories[] = {[&]() -> std::unique_ptr<ChatDesktop> {
                                                ++made;
                                                return nullptr;
                                            },
                                            {}};
    for (const ChatDesktopFactory& factory : factories) {
        SCOPED_TRACE(factory ? "a factory that makes none" : "no factory");
        SendDesktop desktop(factory);
        EXPECT_EQ(desktop.get().unavailableReason(), kNoChatDesktopReason);

        // Discovery is asked about window 1 and reports it neither as found nor as gone.
        const DiscoveryResult found = DiscoverChatWindows(desktop.get(), {WindowId(1)}, {});
        EXPECT_EQ(found.unavailableReason, kNoChatDesktopReason);
        EXPECT_TRUE(found.windows.empty());
        EXPECT_TRUE(found.gone.empty());

        // The stop flag stays false, so only the missing desktop can keep the send from posting.
        const std::atomic<bool> noStop = false;
        const SendReport report = SendFavourites(
            MakeSendJob({1, 1, 1, 1, 1, "广告", 1}, {"三星", "二星", "定位", "开奖"}, {WindowId(1)}), desktop.get(),
            noStop);
        EXPECT_EQ(report.unavailableReason, kNoChatDesktopReason);
        EXPECT_EQ(report.sent, 0);
        EXPECT_TRUE(report.failures.empty());
    }
    // Across the three get() calls of the first loop pass, the nullptr factory is called once.
    EXPECT_EQ(made, 1);  // asked once, not again at every use
}

}  // namespace
}  // namespace karovi
