/*
 * Plays announcements into a recorder of clips and their times: announce starts the lead-in at
 * once and leaves the digits to a timer, then emits finished after the last one. The second test
 * checks that an empty text finishes without sound and that a new announcement cancels what is
 * left of the one being spoken.
 */
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "support/ui/ClipRecorder.h"

namespace karovi {
namespace {

using enum VoiceClip;

TEST(DrawAnnouncer, SpeaksLeadInThenEachDigitHalfASecondApartWithoutBlocking)
{
    test::ClipRecorder recorder;
    DrawAnnouncer announcer;
    QSignalSpy finished(&announcer, &DrawAnnouncer::finished);

    announcer.announce("01234");
    // Only the lead-in has started when announce returns: the rest runs on the timer.
    EXPECT_EQ(recorder.clips, (std::vector<VoiceClip>{LeadIn}));
    EXPECT_TRUE(announcer.isSpeaking());

    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(recorder.clips, (std::vector<VoiceClip>{LeadIn, Digit0, Digit1, Digit2, Digit3, Digit4}));
    ASSERT_EQ(recorder.times.size(), 6u);
    // 995 and 495 leave 5 ms of slack under the 1000 and 500 ms gaps.
    EXPECT_GE(recorder.times[1] - recorder.times[0], 995);
    for (std::size_t i = 2; i < recorder.times.size(); ++i)
        EXPECT_GE(recorder.times[i] - recorder.times[i - 1], 495) << i;
    EXPECT_FALSE(announcer.isSpeaking());
}

TEST(DrawAnnouncer, EmptyDigitsPlayNothingAndANewDrawReplacesTheOneBeingSpoken)
{
    test::ClipRecorder recorder;
    DrawAnnouncer announcer;
    QSignalSpy finished(&announcer, &DrawAnnouncer::finished);

    announcer.announce("");
    EXPECT_TRUE(recorder.clips.empty());
    // Counted without waiting, so an empty text finishes inside announce itself.
    EXPECT_EQ(finished.count(), 1);

    announcer.announce("99999");
    QTRY_COMPARE_WITH_TIMEOUT(recorder.clips.size(), 2u, 5000);  // the lead-in and the first 9
    announcer.announce("55");
    ASSERT_TRUE(finished.wait(5000));
    QTest::qWait(600);  // nothing of the first announcement comes after
    EXPECT_EQ(recorder.clips, (std::vector<VoiceClip>{LeadIn, Digit9, LeadIn, Digit5, Digit5}));
}

}  // namespace
}  // namespace karovi
