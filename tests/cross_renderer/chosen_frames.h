// Frames chosen where OpenGL drivers are free to differ unless the drawing layer keeps to
// what OpenGL pins down: stars over the screen's edges, the logo's strips folding and folded
// (one of them a hair from a pixel centre), and the scrollers with their fading and turned
// glyphs. Each is the intro's own frame of a chosen moment, so every process that draws one
// draws the same frame.
#pragma once

#include "app/intro.h"
#include "stars/star.h"

#include <cstdint>
#include <vector>

// The moment of the frame that shows the star field's step alone, on a cleared screen.
constexpr int32_t starsAlone = -1;

struct chosenFrame {
    const char* name;
    int32_t timeCs;      // the frame's moment (timeMs 10 timeCs), or starsAlone
    int32_t scrollMode;  // the scroller's, for a moment when the timeline still runs
};

const std::vector<chosenFrame>& chosenFrames();

// Stars whose squares, once the field's step has moved them, touch every edge of the screen,
// hang over the right and bottom ones and cover one another there; oldest first.
std::vector<star> edgeStars();

// Draws the frame of the chosen moment over a field of edge stars, with the scroller's window
// at its first words and its previous frame at the same moment, so that the window stays put.
void drawChosenFrame(Intro& intro, const chosenFrame& frame);

// Whether a glyph drawn translucent may have blended the pixel with the one under it; there
// drivers may round the mix either way.
bool mayBeBlended(const chosenFrame& frame, int x, int y);
