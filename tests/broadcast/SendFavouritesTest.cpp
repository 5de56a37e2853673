/*
 * Specifies SendFavourites. It runs the steps in order: three-star plans, two-star plans,
 * position, draw notice and the advert suffix. A step runs only when its settings flag is 1.
 * Within a step, the text is pasted into every target in the given order, with Enter after each
 * paste that is taken. A paste that fails gets no Enter and becomes an entry in the report's
 * failures, and the other targets are still served. `sent` counts successful pastes. An
 * unavailable desktop, or a stop flag already set, ends the run before any paste. DrawNoticeLine
 * formatting is tested here too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "broadcast/DrawNoticeLine.h"
#include "broadcast/SendFavourites.h"
#include "support/InMemoryChatDesktop.h"

namespace karovi {
namespace {

using test::InMemoryChatDesktop;
using test::Window;
using test::WindowId;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

GroupSendSettings Flags(int threeStar, int twoStar, int position, int notice, int suffix)
{
    // The sixth field is the suffix text posted by the last step; the seventh is the
    // automatic-send flag, left 0.
    return GroupSendSettings{threeStar, twoStar, position, notice, suffix, "广告", 0};
}

// These four texts are for the first four steps. The suffix step posts the settings' suffix text
// instead.
SendTexts Texts() { return SendTexts{"三星", "二星", "定位", "开奖"}; }

class SendFavouritesTest : public ::testing::Test {
protected:
    SendFavouritesTest() { desktop.setWindows({Window(1, "A"), Window(2, "B"), Window(3, "C")}); }

    SendReport send(const GroupSendSettings& settings, std::vector<DesktopWindowId> targets)
    {
        return SendFavourites(MakeSendJob(settings, Texts(), std::move(targets)), desktop, noStop);
    }

    InMemoryChatDesktop desktop;
    std::atomic<bool> noStop = false;
    // Ids of windows 1 to 3, named A, B and C in the log.
    const DesktopWindowId a = WindowId(1), b = WindowId(2), c = WindowId(3);
};

TEST(DrawNoticeLine, JoinsTheLotteryPeriodAndDigitsWithTheFixedPieces)
{
    // The line begins with "\r\n", followed by the lottery name, the period and the fixed pieces,
    // with the digits inside the brackets.
    EXPECT_EQ(DrawNoticeLine("重庆时时彩", "180412023", "38051"), "\r\n重庆时时彩180412023期 开奖号码为：【38051】");
    // An empty draw list still gives the line, with nothing between the brackets.
    EXPECT_EQ(DrawNoticeLine("天津时时彩", "", ""), "\r\n天津时时彩期 开奖号码为：【】");
}

TEST_F(SendFavouritesTest, AllFiveStepsGoToEveryTargetStepByStep)
{
    const SendReport report = send(Flags(1, 1, 1, 1, 1), {a, b});
    EXPECT_THAT(desktop.log(), ElementsAreArray({
        "A: 三星", "A: Enter", "B: 三星", "B: Enter",
        "A: 二星", "A: Enter", "B: 二星", "B: Enter",
        "A: 定位", "A: Enter", "B: 定位", "B: Enter",
        "A: 开奖", "A: Enter", "B: 开奖", "B: Enter",
        "A: 广告", "A: Enter", "B: 广告", "B: Enter",
    }));
    // Five steps times two targets gives 10; the Enter presses are not counted.
    EXPECT_EQ(report.sent, 10);
    EXPECT_THAT(report.failures, IsEmpty());
}

TEST_F(SendFavouritesTest, AStepRunsOnlyWhenItsFlagIsOne)
{
    const struct {
        GroupSendSettings settings;
        std::vector<std::string> log;
    } cases[] = {
        {Flags(0, 1, 1, 1, 1), {"A: 二星", "A: Enter", "A: 定位", "A: Enter", "A: 开奖", "A: Enter", "A: 广告", "A: Enter"}},
        {Flags(1, 0, 0, 0, 2), {"A: 三星", "A: Enter"}},
        {Flags(0, 0, 0, 0, 0), {}},
        {Flags(-1, 2, 0, 0, 1), {"A: 广告", "A: Enter"}},
    };
    for (const auto& c : cases) {
        desktop.clearLog();
        send(c.settings, {a});
        EXPECT_EQ(desktop.log(), c.log);
    }
}

TEST_F(SendFavouritesTest, NoTargetsPostNothing)
{
    const SendReport report = send(Flags(1, 1, 1, 1, 1), {});
    EXPECT_THAT(desktop.log(), IsEmpty());
    EXPECT_EQ(report.sent, 0);
}

TEST_F(SendFavouritesTest, EmptyTextsArePostedLikeAnyOther)
{
    GroupSendSettings settings = Flags(1, 0, 0, 1, 1);
    settings.suffixText.clear();
    // Only three-star, draw notice and suffix are on. The empty first text and the cleared suffix
    // each still produce a paste of "" plus Enter.
    SendTexts texts{"", "二星", "定位", DrawNoticeLine("重庆时时彩", "", "")};
    SendFavourites(MakeSendJob(settings, texts, {a}), desktop, noStop);
    EXPECT_THAT(desktop.log(), ElementsAre("A: ", "A: Enter", "A: \r\n重庆时时彩期 开奖号码为：【】", "A: Enter",
                                           "A: ", "A: Enter"));
}

TEST_F(SendFavouritesTest, APasteNotTakenGetsNoEnterAndTheOthersAreServed)
{
    // B refuses the paste, C is closed before the send, and D is added after the fixture's windows
    // were set.
    desktop.failPastes(b, PasteOutcome::NotFetched);
    desktop.closeWindow(c);
    const DesktopWindowId d = WindowId(4);
    desktop.addWindow(Window(4, "D"));
    const SendReport report = send(Flags(1, 1, 0, 0, 0), {a, b, c, d});
    // A closed window appears in the log only by its id ("#3"), and neither failed target gets an
    // Enter.
    EXPECT_THAT(desktop.log(), ElementsAreArray({
        "A: 三星", "A: Enter", "B: 三星 (not fetched)", "#3: 三星 (window gone)", "D: 三星", "D: Enter",
        "A: 二星", "A: Enter", "B: 二星 (not fetched)", "#3: 二星 (window gone)", "D: 二星", "D: Enter",
    }));
    // Only A and D take pastes: 2 targets times 2 steps.
    EXPECT_EQ(report.sent, 4);
    ASSERT_EQ(report.failures.size(), 4u);
    EXPECT_EQ(report.failures[0].target, b);
    EXPECT_EQ(report.failures[0].step, SendStep::ThreeStarPlans);
    EXPECT_EQ(report.failures[0].paste, PasteOutcome::NotFetched);
    EXPECT_EQ(report.failures[1].target, c);
    EXPECT_EQ(report.failures[1].paste, PasteOutcome::WindowGone);
    // Failures are listed in send order (B and C for three-star, then B and C for two-star), so
    // index 3 is C's two-star paste.
    EXPECT_EQ(report.failures[3].step, SendStep::TwoStarPlans);
}

TEST_F(SendFavouritesTest, AWindowWhoseIdWasReusedGetsNothing)
{
    // Window 1 closed and its id now belongs to a window of another process.
    desktop.setWindows({DesktopWindow{WindowId(1, "TXGuiFoundation", 777), "A2", {}, {}}});
    const SendReport report = send(Flags(1, 0, 0, 0, 0), {a});
    EXPECT_THAT(desktop.log(), ElementsAre("#1: 三星 (window gone)"));
    EXPECT_EQ(report.sent, 0);
}

TEST_F(SendFavouritesTest, AnUnavailableDesktopIsNotTriedAndSaysWhy)
{
    desktop.setUnavailable("群发需要 X11 桌面。");
    const SendReport report = send(Flags(1, 1, 1, 1, 1), {a, b});
    EXPECT_THAT(desktop.log(), IsEmpty());
    // The desktop's reason is passed on word for word, and no window is touched.
    EXPECT_EQ(report.unavailableReason, "群发需要 X11 桌面。");
}

TEST_F(SendFavouritesTest, AStopRequestEndsTheRunBeforeTheNextPost)
{
    // The flag is set before the call, so the run stops before its first post and reports that it
    // stopped.
    std::atomic<bool> stop = true;
    const SendReport report = SendFavourites(MakeSendJob(Flags(1, 1, 1, 1, 1), Texts(), {a, b}), desktop, stop);
    EXPECT_THAT(desktop.log(), IsEmpty());
    EXPECT_TRUE(report.stopped);
}

}  // namespace
}  // namespace karovi
