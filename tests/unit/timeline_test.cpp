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
        {0, 230000, 230000, 23000, 3},      // past the end: held at 3
        {0xFFFFFF00u, 0x00000100u, 512, 51, 229440},  // the 32-bit tick count wrapped
    };
    for (const RealClockCase& c : cases) {
        Timeline timeline{.clockMs = c.startMs};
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
    Timeline timeline{.clockMs = 5000};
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
    EXPECT_EQ(timeline.remainingMs, 3);
    EXPECT_FALSE(timelineRunning(timeline));
}

// A moment drawn on its own gets the state the clock update gives a frame at that time, the
// end included.
TEST(Timeline, AChosenMomentHasTheStateOfItsFrame) {
    const struct {
        int64_t timeMs;
        int32_t timeCs;
        int32_t remainingMs;
        bool running;
    } cases[] = {
        {0, 0, 229952, true},
        {20, 2, 229932, true},
        {229948, 22994, 4, true},
        {229949, 22994, 3, false},
        {229960, 22996, 3, false},
        // 2^32 ms past the last running millisecond, where the difference in 32 bits is 4 again.
        {(int64_t(1) << 32) + 229948, 429519724, 3, false},
    };
    for (const auto& c : cases) {
        const Timeline timeline = timelineAt(c.timeMs);
        EXPECT_EQ(timeline.timeMs, c.timeMs);
        EXPECT_EQ(timeline.timeCs, c.timeCs) << c.timeMs;
        EXPECT_EQ(timeline.remainingMs, c.remainingMs) << c.timeMs;
        EXPECT_EQ(timelineRunning(timeline), c.running) << c.timeMs;
    }
}

// Left on its final frame for weeks, the intro sees its elapsed time pass 2^31 ms, where a
// signed 32-bit difference of clock readings turns negative, and 2^32 ms, where it starts
// over; neither may bring the count, the stars or the scroller back.
TEST(Timeline, StaysEndedWhileTheFinalFrameIsShownForMonths) {
    const int64_t two31 = int64_t(1) << 31;
    const int64_t two32 = int64_t(1) << 32;
    const struct {
        int64_t elapsedMs;
        bool running;
        int32_t remainingMs;
    } readings[] = {
        {229948, true, 4},
        {229949, false, 3},
        {two31 - 1, false, 3},
        {two31, false, 3},
        {two31 + 229952, false, 3},
        {two32 - 1, false, 3},
        {two32, false, 3},  // the tick count reads the start of the music again
        {two32 + 229948, false, 3},
        {2 * two32 + 5, false, 3},
    };
    for (uint32_t startMs : {1000u, 0xFFFFFF00u}) {
        Timeline timeline{.clockMs = startMs};
        for (const auto& r : readings) {
            SCOPED_TRACE(testing::Message() << "start " << startMs << ", " << r.elapsedMs << " ms later");
            advanceTimeline(timeline, true, uint32_t(startMs + r.elapsedMs));
            EXPECT_EQ(timeline.timeMs, r.elapsedMs);
            EXPECT_EQ(timeline.timeCs, int32_t(r.elapsedMs / 10));
            EXPECT_EQ(timelineRunning(timeline), r.running);
            EXPECT_EQ(timeline.remainingMs, r.remainingMs);
        }
    }
}

}  // namespace
