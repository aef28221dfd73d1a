// The scroller's bitmap font: the font image cut into 16 x 13 cells, one image per
// character code.
#pragma once

#include "platform/graphics.h"

#include <array>
#include <string_view>

constexpr std::string_view fontMap = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.:'\"?!_-, abcdefghijklmnopqrstuvwxyz";

using GlyphTable = std::array<ImageRef, 256>;

// Cuts the font blob into the table; draws into the back buffer and clears it again.
GlyphTable buildGlyphTable();
