// The timeline clock that every animated layer follows. It counts from the start of the
// music, either by the system clock or by a fixed 20 ms per frame for recording, and it owns
// the end of the count: once ended, the timeline never runs again, however long the final
// frame stays on screen.
#pragma once

#include "stage/cues.h"

#include <cstdint>

constexpr int64_t fixedStepMs = 20;

struct Timeline {
    uint32_t clockMs = 0;  // the clock reading of the latest frame; the start of the music at first
    int64_t timeMs = 0;
    int32_t timeCs = 0;       // hundredths of a second: the logo's, scroller's and spiral's time base
    int32_t remainingMs = 0;  // what the countdown shows; endedRemainingMs once ended
    bool ended = false;
};

// The clock update at the start of every frame.
void advanceTimeline(Timeline& timeline, bool realTimeClock, uint32_t clockMs);
// The state the clock update gives a frame at timeMs: for drawing a chosen moment on its own.
Timeline timelineAt(int64_t timeMs);

inline bool timelineRunning(const Timeline& timeline) { return !timeline.ended; }
