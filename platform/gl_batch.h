// The vertex batch: quads of one atlas page and one blend mode collect in a growing buffer
// and reach OpenGL as a single draw when something forces it (a different page or blend, a
// read or write of the back buffer, the end of the frame).
#pragma once

#include <cstdint>

struct batchVertex {
    float x, y;  // screen pixels
    float u, v;  // atlas coordinates
    uint8_t red, green, blue, alpha;
};

void createBatch(int width, int height);
// Corners in order around the quad.
void addQuad(int page, int blend, const batchVertex (&corners)[4]);
// The page of the quads waiting, or -1 when none wait.
int batchPage();
// Marks the end of one drawing operation: with batching off it is drawn at once.
void endPrimitive();
void flushBatch();
// Forgets the waiting quads, for a clear that would cover them anyway.
void dropBatch();
// Starts counting the draw calls of a new frame.
void endFrameDrawCalls();
