// Frames chosen where OpenGL drivers are free to differ unless the drawing layer keeps to
// what OpenGL pins down: stars over the screen's edges, the logo's strips folding and folded
// (one of them a hair from a pixel centre), and the scrollers with their fading and turned
// glyphs. Each is drawn from the intro's own functions of time, so every process that draws
// one draws the same frame.
#pragma once

#include "app/intro.h"
#include "stars/star.h"

#include <cstdint>
#include <vector>

constexpr int32_t noScroller = -1;

struct chosenFrame {
    const char* name;
    int32_t timeCs;  // of the logo, the scroller and the countdown; below 0 the stars alone
    int32_t scrollMode;
    bool credits;
};

const std::vector<chosenFrame>& chosenFrames();

// Stars whose squares touch every edge of the screen, hang over the right and bottom ones,
// and cover one another there; oldest first.
std::vector<star> edgeStars();

// Clears the back buffer and draws the frame with the state the frame loop hands its layers.
void drawChosenFrame(const Intro& intro, const chosenFrame& frame);

// Whether a glyph drawn translucent may have blended the pixel with the one under it; there
// drivers may round the mix either way.
bool mayBeBlended(const chosenFrame& frame, int x, int y);
