// The frame timer as arithmetic: deadlines, late frames and the wrap of the clock.
#include "platform/frame_timer.h"

#include <gtest/gtest.h>

TEST(FrameTimer, SixtyHertzDeadlinesAreWholeMillisecondsOfOneSixtieth) {
    // With the clock standing still the wait is the distance to the n-th deadline, which must
    // be 1000 * n / 60 rounded down: 16, 33, 50, 66, 83, 100, ...
    frameTimer timer = startFrameTimer(5000, 60);
    for (uint32_t n = 1; n <= 600; ++n) {
        ASSERT_EQ(nextFrameWait(timer, 5000), 1000 * n / 60) << "frame " << n;
    }
}

TEST(FrameTimer, WaitsOnlyWhileTheDeadlineIsAhead) {
    struct probe {
        uint32_t nowMs;
        uint32_t wait;
    };
    // First deadline at 1016.
    const probe probes[] = {{1000, 16}, {1015, 1}, {1016, 0}, {1017, 0}};
    for (const probe& p : probes) {
        frameTimer timer = startFrameTimer(1000, 60);
        EXPECT_EQ(nextFrameWait(timer, p.nowMs), p.wait) << "now " << p.nowMs;
    }
}

TEST(FrameTimer, LateFrameRestartsFromNowWithoutCatchingUp) {
    frameTimer timer = startFrameTimer(0, 60);
    EXPECT_EQ(nextFrameWait(timer, 100), 0u);   // due at 16, 84 ms late
    EXPECT_EQ(nextFrameWait(timer, 100), 17u);  // the second step of the pattern, from 100
    EXPECT_EQ(nextFrameWait(timer, 117), 17u);
    EXPECT_EQ(nextFrameWait(timer, 134), 16u);
}

TEST(FrameTimer, DeadlineAcrossTheClockWrap) {
    frameTimer timer = startFrameTimer(0xFFFFFFF8u, 60);
    // The deadline is 8 ms past the wrap, at clock value 8.
    EXPECT_EQ(nextFrameWait(timer, 0xFFFFFFFCu), 12u);
    frameTimer late = startFrameTimer(0xFFFFFFF8u, 60);
    EXPECT_EQ(nextFrameWait(late, 20), 0u);
    EXPECT_EQ(nextFrameWait(late, 20), 17u);
}

TEST(FrameTimer, OtherRatesSpreadTheirRemainder) {
    struct rate {
        int hertz;
        uint32_t afterTenFrames;
    };
    // 50 Hz divides 1000 exactly; 70 Hz gives 142 ms for ten frames (1000 * 10 / 70 rounded
    // down); a rate of 0 means the usual 60.
    const rate rates[] = {{50, 200}, {70, 142}, {0, 166}};
    for (const rate& r : rates) {
        frameTimer timer = startFrameTimer(0, r.hertz);
        uint32_t wait = 0;
        for (int n = 0; n < 10; ++n) wait = nextFrameWait(timer, 0);
        EXPECT_EQ(wait, r.afterTenFrames) << r.hertz << " Hz";
    }
}

// Animation frames at a display's rate, each stamped within a quarter of a millisecond of its
// ideal time: sixty intro frames a second at 60 Hz and more, one per
// animation frame below, whenever the first frame comes within its millisecond.
TEST(FrameTimer, AnimationFramesRunSixtyFramesASecondOnFasterDisplays) {
    const struct {
        double hertz;
        bool everyFrame;  // a display slower than the timer runs a frame on each of its frames
    } displays[] = {{60, false},  {75, false},  {90, false},  {100, false}, {120, false}, {144, false},
                    {165, false}, {240, false}, {59.94, true}, {50, true},  {30, true}};
    const double jitters[] = {0, 0.2, -0.25, 0.1, -0.1, 0.25, -0.2};
    for (const auto& display : displays) {
        for (double firstMs : {1000.0, 1000.3, 1000.5, 1000.7}) {
            SCOPED_TRACE(testing::Message() << display.hertz << " Hz from " << firstMs << " ms");
            frameTimer timer = startFrameTimer(uint32_t(firstMs), 60);
            const int seconds = 60;
            const auto animationFrames = int(display.hertz * seconds);
            int frames = 0;
            for (int n = 0; n < animationFrames; ++n) {
                double timeMs = firstMs + n * 1000 / display.hertz + jitters[n % 7];
                if (takeAnimationFrame(timer, timeMs)) ++frames;
            }
            if (display.everyFrame) {
                EXPECT_EQ(frames, animationFrames);
            } else {
                EXPECT_NEAR(frames, 60 * seconds, 60 * seconds / 100);
            }
        }
    }
}

TEST(FrameTimer, AnimationFramesAfterALongGapRestartFromNow) {
    frameTimer timer = startFrameTimer(0, 60);
    ASSERT_TRUE(takeAnimationFrame(timer, 0));
    // A hidden tab: no animation frame for two seconds, then 60 Hz again. One frame at once,
    // and from there one per animation frame, no burst to make up for the gap.
    int frames = 0;
    for (int n = 0; n < 60; ++n) frames += takeAnimationFrame(timer, 2000 + n * 1000 / 60.0);
    EXPECT_EQ(frames, 60);
    // Up to a millisecond before the deadline (16) is on time; earlier is not.
    frameTimer early = startFrameTimer(0, 60);
    ASSERT_TRUE(takeAnimationFrame(early, 0));
    EXPECT_FALSE(takeAnimationFrame(early, 14.9));
    EXPECT_TRUE(takeAnimationFrame(early, 15));
}
