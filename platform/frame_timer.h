// Paces Flip to the window's refresh rate with whole milliseconds: each frame gets
// 1000 / hertz ms and the remainder is spread over the frames the way a line is drawn on a
// grid (at 60 Hz: 16, 17, 17 ms, 50 ms for every three frames). A late frame moves the
// deadline to now, so a slow frame is never caught up by rushing the next ones.
#pragma once

#include <cstdint>

struct frameTimer {
    uint32_t deadlineMs = 0;
    int baseMs = 16;
    int remainder = 40;
    int hertz = 60;
    int counter = 0;
};

frameTimer startFrameTimer(uint32_t nowMs, int hertz);

// Moves the deadline on by one frame and gives the milliseconds to wait for it from nowMs
// (0 when the frame is late). The clock wraps at 2^32 like ClockMs.
uint32_t nextFrameWait(frameTimer& timer, uint32_t nowMs);
// The same pace where the display calls (a browser's animation frames, at the display's rate)
// and nothing can wait: true when the animation frame at `timeMs` has reached the deadline, and
// then moves the deadline on as a frame's Flip does. A display of the timer's rate or faster
// runs the timer's frames a second; a slower one, a frame per animation frame.
bool takeAnimationFrame(frameTimer& timer, double timeMs);
