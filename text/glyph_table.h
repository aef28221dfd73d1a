// The scroller's bitmap font: the font image cut into 16 x 13 cells, one image per
// character code. Cell n holds character n of fontMap; every other code keeps a black
// placeholder.
#pragma once

#include "platform/graphics.h"

#include <array>
#include <string_view>

constexpr std::string_view fontMap = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.:'\"?!_-, abcdefghijklmnopqrstuvwxyz";
constexpr int glyphWidth = 16;
constexpr int glyphHeight = 13;

using GlyphTable = std::array<ImageRef, 256>;

// Cuts the embedded font into the table; draws into the back buffer and clears it again.
GlyphTable buildGlyphTable();
// The same from any font image; the cells follow its width W: cell n has its top-left
// corner at ((16 n) mod W, ((16 n) div W) * 13).
GlyphTable buildGlyphTable(const PixmapRef& font);
