// The programs that draw everything, one for each kind of primitive the batch collects.
//
// Under the hood: quads show the atlas texel under each pixel times the vertex colour, with a
// cut-off for masked drawing; pixel rows show the texels of the spans their band rectangles
// carry (row_bands.h). No shader interpolates anything: every value a pixel needs is the same
// over its primitive, and which texel it shows is worked out from its own whole coordinates by
// whole numbers, so every conformant driver picks the same one. Each source follows the
// target's preamble (gl_api.h) and the pixel grid's constants (pixel_grid.h); the vertex
// shaders map screen pixels to clip space over the whole screen. The atlas page is bound to
// texture unit 0.
//
// Vertex attributes: 0 the position in screen pixels; for quads 1 the colour and 2 to 4 their
// reference pixel and image, the image coordinates there and their steps (batch.cpp); for rows
// 1 to 4 one span for each line of the band (row_bands.h).
#pragma once

// One shader of the given type: the target's preamble, then `prefix`, then `source`. A shader
// the driver rejects ends the process with one line on stderr.
unsigned compileShader(unsigned type, const char* prefix, const char* source);
// The screen the programs map onto clip space. Each program is compiled and linked at its
// first use, which waits for the driver (in a browser another process): start-up's warm-up
// draws take that wait, apart from its other steps. A shader the driver rejects ends the
// process with one line on stderr.
void setProgramScreen(int width, int height);
// The program for quads of a page sampled nearest or linearly (the intro draws no filtered
// page); `alphaCut`: fragments of lower alpha are discarded.
void useQuadProgram(bool filtered, float alphaCut);
void useRowProgram();
