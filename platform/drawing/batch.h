// The vertex batch: primitives of one atlas page, one blend mode and one kind (quads or pixel
// rows) collect as a run and reach OpenGL as a single draw when something forces it (a
// different page, blend or kind, a read or write of the back buffer, the end of the frame),
// so a frame costs a handful of draw calls.
//
// Under the hood: each kind has its vertex array over a buffer of its own, filled anew at
// every draw. A quad is four vertices that carry, besides its corner and colour, the plane
// of its image coordinates in fixed point (pixel_grid.h), from which the quad shader finds
// each pixel's texel by whole numbers; all quads share one index buffer of six indices per
// quad, built once and grown by doubling. Pixel rows are gathered into band rectangles
// (row_bands.h). A run of the alpha blend is drawn with blending on only if one of its
// primitives mixes with the pixels under it. Everything is drawn as triangles, whose pixels
// OpenGL pins down; where a driver may still choose (a turned edge a hair from a pixel
// centre, a texel border), the shaders decide by whole numbers instead. So every conformant
// driver shows the same frame.
#pragma once

#include <cstdint>

// A corner of a quad: a screen position and a colour.
struct batchVertex {
    float x, y;  // screen pixels
    uint8_t red, green, blue, alpha;
};

// What a quad shows. Image coordinates (u, v) run over an image's texels, from (0, 0) at its
// top-left corner to (width, height) at its bottom-right; the image lies in the atlas with
// its top-left texel at (atlasX, atlasY). The plane gives (u, v) at the screen point (x, y)
// and their change per pixel along the screen's x and y.
struct quadImage {
    double x, y;
    double u, v;
    double uPerX, uPerY, vPerX, vPerY;
    int atlasX, atlasY, width, height;
};

// Sets up the viewport, the programs and the vertex arrays for a screen of this size.
void createBatch(int width, int height);
// Draw one primitive of their kind in every blend the frames use over the screen's top-left
// pixel (the caller clears it again): the driver compiles its code for a shader and state at
// their first draw, and the very first draw also sets up its compiler.
void warmUpQuads();
void warmUpPixelRows();
// A rectangle, in any orientation, with its corners in order around it (clockwise from the
// top left for an unturned one) where the image lies: it covers the pixels whose centres
// have image coordinates inside the image, and each shows the texel they fall in. Both are
// found from the pixel's whole coordinates in fixed point, by whole numbers, so every driver
// covers the same pixels with the same texels, however the image is scaled or turned.
// `mixes` tells whether the quad, drawn with the alpha blend, would mix any pixel with the
// one under it rather than leave or replace it.
void addQuad(int page, int blend, bool mixes, const batchVertex (&corners)[4], const quadImage& image);
// An unturned, unscaled image one pixel tall whose texels are each fully opaque or fully
// clear, drawn white at full alpha with its top-left corner at (x, y): the pixels whose
// centres its quad covers show its texels one for one, from the atlas texel (texelX,
// texelY) on, and its clear texels leave the pixel under them (row_bands.h).
void addPixelRow(int page, int blend, float x, float y, int width, int texelX, int texelY);
// The page of the primitives waiting, or -1 when none wait.
int batchPage();
// Marks the end of one drawing operation: with batching off it is drawn at once.
void endPrimitive();
bool batchingOn();
void flushBatch();
// Forgets the waiting quads, for a clear that would cover them anyway.
void dropBatch();
// Keeps the count of the frame just presented and starts counting the next frame's draw calls.
void startFrameDrawCount();
