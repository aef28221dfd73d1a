#include "app/timeline.h"

void advanceTimeline(Timeline& timeline, bool realTimeClock, uint32_t clockMs) {
    if (realTimeClock) {
        // Steps of the 32-bit tick count add up in 64 bits: the time stays right across a wrap
        // of the tick count and keeps growing for as long as the final frame is shown.
        timeline.timeMs += uint32_t(clockMs - timeline.clockMs);
        timeline.clockMs = clockMs;
    } else {
        timeline.timeMs += fixedStepMs;
    }
    timeline.timeCs = int32_t(timeline.timeMs / 10);
    if (timeline.ended) return;
    timeline.remainingMs = int32_t(timelineMs - timeline.timeMs);
    if (timeline.remainingMs <= endedRemainingMs) {
        timeline.remainingMs = endedRemainingMs;
        timeline.ended = true;
    }
}
