// Pixel rows (the logo's strips: unturned, unscaled, one pixel tall, every texel opaque or
// clear) reach OpenGL as spans of screen lines, carried by one rectangle per band of
// `bandLines` lines (pixel_grid.h), instead of a sliver of two triangles each as long as the
// row.
//
// Under the hood: each waiting row is a span on one screen line, with its layer: how many
// spans its line had before it. The spans of one band and one layer share a rectangle as wide
// as they reach, whose four vertices all carry the band's spans; the row shader (shaders.h)
// shows at each pixel the span of its line, or nothing. A line with several spans gets a
// rectangle for each layer, drawn in the spans' order, so that the last opaque texel shows.
#pragma once

#include "platform/drawing/gl_api.h"
#include "platform/drawing/pixel_grid.h"

#include <vector>

// First pixel, pixel after the last, atlas column minus screen column, atlas row.
struct pixelSpan {
    GLint first, end, texelShift, texelRow;
};

struct rowVertex {
    float x, y;
    pixelSpan lines[bandLines];
};

void createRowBands(int width, int height);
// A span on a screen line of [0, height), within [0, width).
void addRowSpan(int line, const pixelSpan& span);
bool rowsWaiting();
// The rectangles of the waiting rows, four vertices each, band by band and within a band layer
// by layer; the rows are forgotten.
const std::vector<rowVertex>& takeRowRectangles();
void forgetRows();
