// The vertex batch: primitives of one atlas page, one blend mode and one kind (quads, row
// lines, or square points of one size) collect in a growing buffer and reach OpenGL as a
// single draw when something forces it (a different page, blend or kind, a read or write of
// the back buffer, the end of the frame).
#pragma once

#include <cstdint>

struct batchVertex {
    float x, y;  // screen pixels
    float u, v;  // atlas coordinates
    uint8_t red, green, blue, alpha;
};

void createBatch(int width, int height);
// Corners in order around the quad, clockwise from the top left for an unturned one.
// `mixes` tells whether the quad, drawn with the alpha blend, would mix any pixel with the
// one under it rather than leave or replace it. An unturned quad one pixel tall (a logo
// strip) goes in as a line along its row: one primitive whose box is the row, where the
// quad's two slivers each have a box as long as the row.
void addQuad(int page, int blend, bool mixes, const batchVertex (&corners)[4]);
// An axis-aligned square of whole pixels drawn as one point: the same pixels as its quad,
// but one vertex and one primitive instead of four and two. The vertex is the centre.
void addSquarePoint(int page, int blend, bool mixes, int size, const batchVertex& centre);
// The largest point side the driver draws.
int largestSquarePoint();
// The page of the primitives waiting, or -1 when none wait.
int batchPage();
// Marks the end of one drawing operation: with batching off it is drawn at once.
void endPrimitive();
void flushBatch();
// Forgets the waiting quads, for a clear that would cover them anyway.
void dropBatch();
// Starts counting the draw calls of a new frame.
void endFrameDrawCalls();
