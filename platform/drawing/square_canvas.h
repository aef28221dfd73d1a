// Squares drawn first after a clear, under everything else (the star field: thousands of
// them a frame), are painted into a copy of the frame in memory, which then reaches the back
// buffer in one copy in place of the clear. A software rasteriser spends far more on each
// small primitive than painting its few pixels costs, and the pixels are the same on every
// driver because no driver draws them. Squares drawn later, or that would mix with what lies
// under them, are quads like any other rectangle (draw.cpp).
#pragma once

#include <cstdint>

// The frame is cleared: the canvas takes squares again, over a clear frame.
void openSquareCanvas();
bool squareCanvasOpen();
// Paints the pixels whose centres the square covers (pixel_grid.h) in the colour as the back
// buffer stores it; the square replaces them.
void paintSquare(float x, float y, int size, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
// Before anything else reaches the back buffer, or waits to: the painted frame replaces it,
// or, with nothing painted, it is cleared. The canvas then takes nothing until the next clear.
void closeSquareCanvas();
