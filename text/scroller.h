// The scroller: a window of 23 characters of the scroll text drawn at three times size along
// a line, a standing sine wave or a ring about the screen centre, sliding with the clock.
#pragma once

#include "text/glyph_table.h"

#include <cstdint>
#include <string>

constexpr int32_t modeLine = 0;
constexpr int32_t modeLineSwing = 1;
constexpr int32_t modeWave = 10;
constexpr int32_t modeWaveSwing = 11;
constexpr int32_t modeRing = 20;
constexpr int32_t modeRingSwing = 21;

struct ScrollerState {
    int32_t scrollIndex = 0;
    int32_t scrollMode = modeLine;
    int32_t glyphSpacing = 48;
    int32_t scrollPhase = 0;
    double previousPhase = 0;
};

// One scroller frame; may change scroller.scrollMode and starPattern through the codes.
void drawScroller(ScrollerState& scroller, int32_t& starPattern, const std::string& scrollText,
                  const GlyphTable& glyphTable, int32_t timeCs);
