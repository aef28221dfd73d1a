#include "app/timeline.h"

#include <gtest/gtest.h>

namespace {

struct RealClockCase {
    uint32_t startMs;
    uint32_t clockMs;
    int64_t timeMs;
    int32_t timeCs;
    int32_t remainingMs;
};

TEST(Timeline, FollowsTheSystemClockFromTheStartOfTheMusic) {
    const RealClockCase cases[] = {
        {1000, 1000, 0, 0, 229952},
        {1000, 1009, 9, 0, 229943},
        {1000, 1010, 10, 1, 229942},
        {0, 229948, 229948, 22994, 4},      // last running millisecond
        {0, 229949, 229949, 22994, 3},      // ended
        {0, 230000, 230000, 23000, -48},    // below 3: the countdown raises it later
        {0xFFFFFF00u, 0x00000100u, 512, 51, 229440},  // the 32-bit tick count wrapped
    };
    for (const RealClockCase& c : cases) {
        Timeline timeline{.startMs = c.startMs};
        advanceTimeline(timeline, true, c.clockMs);
        EXPECT_EQ(timeline.timeMs, c.timeMs) << c.clockMs;
        EXPECT_EQ(timeline.timeCs, c.timeCs) << c.clockMs;
        EXPECT_EQ(timeline.remainingMs, c.remainingMs) << c.clockMs;
    }
}

TEST(Timeline, RunningEndsWhenThreeMillisecondsRemain) {
    Timeline timeline;
    advanceTimeline(timeline, true, 229948);
    EXPECT_TRUE(timelineRunning(timeline));
    advanceTimeline(timeline, true, 229949);
    EXPECT_FALSE(timelineRunning(timeline));
}

TEST(Timeline, FixedStepAdvancesTwentyMillisecondsPerFrameWhateverTheClock) {
    Timeline timeline{.startMs = 5000};
    advanceTimeline(timeline, false, 123456);
    EXPECT_EQ(timeline.timeMs, 20);
    EXPECT_EQ(timeline.timeCs, 2);
    EXPECT_EQ(timeline.remainingMs, 229932);

    for (int frame = 2; frame <= 11497; ++frame) advanceTimeline(timeline, false, 0);
    EXPECT_EQ(timeline.timeMs, 229940);
    EXPECT_EQ(timeline.remainingMs, 12);
    EXPECT_TRUE(timelineRunning(timeline));

    advanceTimeline(timeline, false, 0);
    EXPECT_EQ(timeline.timeMs, 229960);
    EXPECT_EQ(timeline.remainingMs, -8);
    EXPECT_FALSE(timelineRunning(timeline));
}

TEST(Timeline, RemainingIsTheLow32BitsOfTheDifference) {
    Timeline timeline;
    timeline.timeMs = int64_t(1) << 32;  // far past any real run: only the low bits are kept
    advanceTimeline(timeline, false, 0);
    EXPECT_EQ(timeline.timeCs, int32_t((timeline.timeMs / 10) & 0xFFFFFFFF));
    EXPECT_EQ(timeline.remainingMs, int32_t(229952 - 20));
}

}  // namespace
