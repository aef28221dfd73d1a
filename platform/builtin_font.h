// The drawing layer's built-in text font: 8 x 16 cells, one bit per pixel, codes 32..127.
#pragma once

#include <cstdint>

constexpr int builtinFontWidth = 8;
constexpr int builtinFontHeight = 16;
constexpr int builtinFontFirst = 32;
constexpr int builtinFontLast = 127;

// The 16 rows of the glyph of `code` (32..127), top row first; in each row bit 7 is the
// leftmost pixel. A set bit is opaque white. Any other code gives nullptr.
const uint8_t* builtinFontGlyph(int code);
