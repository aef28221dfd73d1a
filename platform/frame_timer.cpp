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

bool takeAnimationFrame(frameTimer& timer, double timeMs) {
    // Displays stamp their frames to a fraction of a millisecond, a little early or late, while
    // the deadlines move in whole ones (16, 17, 17): a frame up to a millisecond before its
    // deadline is on time. Without that, a display just below the timer's rate, which is late
    // at every frame, would skip one of its frames whenever the deadline restarts.
    auto nowMs = uint32_t(int64_t(timeMs));
    if (int32_t(nowMs + 1 - timer.deadlineMs) < 0) return false;
    nextFrameWait(timer, nowMs);
    return true;
}
