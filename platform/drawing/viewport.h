// OpenGL's viewport, in screen pixels. Where the driver allows one it is twice the screen's
// size, centred on it, so that squares drawn as points that hang over the screen's edge keep
// their centres inside it (OpenGL drops a point whose centre lies outside). With the screen's
// size a power of two times the scale of clip space, vertices land on the same window
// positions to the last bit as in a viewport of the screen's own size.
#pragma once

struct viewportRect {
    float left, top, right, bottom;
};

void setViewport(int width, int height);
const viewportRect& currentViewport();
