// The frame timer's arithmetic, kept apart from the clock so that it can be checked without
// waiting.
#include "platform/frame_timer.h"

frameTimer startFrameTimer(uint32_t nowMs, int hertz) {
    frameTimer timer;
    timer.hertz = hertz > 0 ? hertz : 60;
    timer.deadlineMs = nowMs;
    timer.baseMs = 1000 / timer.hertz;
    timer.remainder = 1000 % timer.hertz;
    return timer;
}

uint32_t nextFrameWait(frameTimer& timer, uint32_t nowMs) {
    timer.deadlineMs += uint32_t(timer.baseMs);
    timer.counter += timer.remainder;
    if (timer.counter >= timer.hertz) {
        timer.counter -= timer.hertz;
        timer.deadlineMs += 1;
    }
    // Signed difference: correct across the wrap of the 32-bit clock.
    int32_t ahead = int32_t(timer.deadlineMs - nowMs);
    if (ahead > 0) return uint32_t(ahead);
    timer.deadlineMs = nowMs;
    return 0;
}
