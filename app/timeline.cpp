#include "app/timeline.h"

namespace {

// timeCs and the count for the time reached. The end is tested in 64 bits: left on its final
// frame for weeks, the timeline passes 2^31 ms beyond its end, and a 32-bit difference would
// turn positive again and start the count anew.
void followTimeMs(Timeline& timeline) {
    timeline.timeCs = int32_t(timeline.timeMs / 10);
    timeline.ended = timelineMs - timeline.timeMs <= endedRemainingMs;
    timeline.remainingMs = timeline.ended ? endedRemainingMs : int32_t(timelineMs - timeline.timeMs);
}

}  // namespace

void advanceTimeline(Timeline& timeline, bool realTimeClock, uint32_t clockMs) {
    if (realTimeClock) {
        // Steps of the 32-bit tick count add up in 64 bits: the time stays right across a wrap
        // of the tick count and keeps growing for as long as the final frame is shown.
        timeline.timeMs += uint32_t(clockMs - timeline.clockMs);
        timeline.clockMs = clockMs;
    } else {
        timeline.timeMs += fixedStepMs;
    }
    followTimeMs(timeline);
}

Timeline timelineAt(int64_t timeMs) {
    Timeline timeline{.timeMs = timeMs};
    followTimeMs(timeline);
    return timeline;
}
