// The scroller's bitmap font: the font image cut into 16 x 13 cells, one image per
// character code. Cell n holds character n of fontMap; every other code keeps a black
// placeholder.
#pragma once

#include "platform/graphics.h"
#include "text/font_layout.h"

#include <array>

using GlyphTable = std::array<ImageRef, 256>;

// Cuts the embedded font into the table; draws into the back buffer and clears it again.
GlyphTable buildGlyphTable();
// The same from any font image; the cells follow its width (fontCell).
GlyphTable buildGlyphTable(const PixmapRef& font);
