#include "app/timeline.h"

void advanceTimeline(Timeline& timeline, bool realTimeClock, uint32_t clockMs) {
    if (realTimeClock) {
        // Subtracting in 32 bits keeps the time continuous across a wrap of the tick count.
        timeline.timeMs = int32_t(clockMs - timeline.startMs);
    } else {
        timeline.timeMs += fixedStepMs;
    }
    timeline.timeCs = int32_t(timeline.timeMs / 10);
    timeline.remainingMs = int32_t(timelineMs - timeline.timeMs);
}
