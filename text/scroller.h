// The scroller: a window of 23 characters of the scroll text drawn at three times size along
// a line, a standing sine wave or a ring about the screen centre, sliding with the clock.
// The window advances one character each time the phase wraps, and the character that
// enters may be a control code that changes the layout or the star pattern.
#pragma once

#include "text/glyph_table.h"
#include "text/scroller_geometry.h"

#include <cstdint>
#include <string>

struct ScrollerState {
    int32_t scrollIndex = 0;  // the window's first character, 0-based
    int32_t scrollMode = modeLine;
    int32_t glyphSpacing = 48;
    int32_t scrollPhase = 0;
    int32_t previousTimeCs = 0;  // the clock of the previous scroller frame
};

// The clock step of one scroller frame, without drawing: the new spacing and phase, and the
// window moved on by every step the clock has passed since the previous frame, each with the
// code that enters it. Returns the number of steps.
int32_t advanceScroller(ScrollerState& scroller, int32_t& starPattern, const std::string& scrollText, int32_t timeCs);

// One scroller frame; may change scroller.scrollMode and starPattern through the codes.
// Leaves BLEND_ALPHA, alpha 1, scale (1, 1) and rotation 0.
void drawScroller(ScrollerState& scroller, int32_t& starPattern, const std::string& scrollText,
                  const GlyphTable& glyphTable, int32_t timeCs);
