// Where each one-pixel row of the logo goes in a frame: a sideways sway that bends the logo
// into a travelling wave, and a fold that wraps the rows about a turning drum. Everything is a
// function of timeCs and the row index, so any frame can be worked out on its own.
#pragma once

#include <cstdint>

// The logo's resting top-left corner: centred, 10 pixels above the screen's middle.
int32_t logoX(int32_t logoWidth);
int32_t logoY(int32_t logoHeight);

double swayWave(int64_t rowTime);
double swayWeight(int64_t rowTime);
double foldWeight(int64_t rowTime);

// One row's placement: drawn on every line from y0 towards y1, y1 excluded; not drawn when
// they are equal.
struct LogoStrip {
    float x;
    int32_t y0;
    int32_t y1;
};

LogoStrip logoStrip(int32_t timeCs, int32_t row, int32_t logoWidth, int32_t logoHeight);
