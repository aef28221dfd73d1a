// The pixel grid every drawing is placed on: the facts that the C++ side and the shaders must
// agree on to the last bit, kept here alone (shaders.cpp hands each to the GLSL that needs it).
//
// Positions are screen pixels with y down; pixel (x, y) has its centre at (x + 0.5, y + 0.5).
// Geometry is moved up and left by 1/128 pixel, two steps of the rasteriser's usual 1/256
// grid, and a quad's pixel shows what lies under its centre moved down and right as much: an
// edge at a half-pixel position (a centred handle of odd size, say) then never lies exactly on
// pixel centres, and a pixel of a scaled image never lands exactly on a texel border. Scaled
// pixels come out as even blocks, and a drawing covers the pixels whose centres lie in
// [start, end). Where the rasteriser decides (the rows' rectangles), a driver with a coarser
// grid that loses the shift puts such an edge on the centres, and its fill rule, which takes
// the pixels on left and top edges, gives the same.
#pragma once

#include <cmath>

// The shift is 2^-geometryShiftBits of a pixel: a power of two, which every driver holds
// exactly.
constexpr int geometryShiftBits = 7;
constexpr float geometryShift = 1.0f / float(1 << geometryShiftBits);

// The first whole pixel whose centre lies at or after an edge at screen position `edge`.
inline double firstPixelFrom(float edge) { return std::ceil(double(edge) - geometryShift - 0.5); }

// A quad's image coordinates are fixed point with this many fractional bits.
constexpr int fractionBits = 16;

// Pixel rows are drawn by bands of this many screen lines, from bandLines * b on: the software
// rasteriser shades blocks of 4 x 4 pixels, which such a band fills whole.
constexpr int bandLines = 4;
