// The timeline clock that every animated layer follows. It counts from the start of the
// music, either by the system clock or by a fixed 20 ms per frame for recording.
#pragma once

#include <cstdint>

constexpr int64_t timelineMs = 229952;  // 0x38240
constexpr int64_t fixedStepMs = 20;

struct Timeline {
    uint32_t startMs = 0;
    int64_t timeMs = 0;
    int32_t timeCs = 0;       // hundredths of a second: the logo's, scroller's and spiral's time base
    int32_t remainingMs = 0;  // what the countdown shows; 3 or less once the timeline has ended
};

// The clock update at the start of every frame.
void advanceTimeline(Timeline& timeline, bool realTimeClock, uint32_t clockMs);

inline bool timelineRunning(const Timeline& timeline) { return timeline.remainingMs > 3; }
