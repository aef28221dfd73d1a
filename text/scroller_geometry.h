// Where the scroller's glyph slots go in a frame: plain functions of the mode, the phase and
// the clock, so any frame can be computed on its own. The drawing loop only hands the results
// to the drawing layer.
#pragma once

#include <cstdint>

// The tens digit picks the layout (line, wave, ring), the units digit the swing.
constexpr int32_t modeLine = 0;
constexpr int32_t modeLineSwing = 1;
constexpr int32_t modeWave = 10;
constexpr int32_t modeWaveSwing = 11;
constexpr int32_t modeRing = 20;
constexpr int32_t modeRingSwing = 21;

// Glyph slots drawn per frame; slot i shows the character scrollIndex + i.
constexpr int32_t scrollWindow = 23;

// The step between neighbouring glyphs: pixels on the line and the wave, degrees on the ring.
int32_t glyphSpacingFor(int32_t scrollMode);
// How far the window has moved since its last advance, in the units of the spacing.
int32_t scrollPhaseAt(int32_t scrollMode, int32_t timeCs);
// The window advances whenever the phase wraps: the first such time after timeCs.
int32_t nextScrollStepCs(int32_t scrollMode, int32_t timeCs);

struct GlyphPlacement {
    int32_t x = 0;  // where the glyph's centre lands
    int32_t y = 0;
    double rotation = 0;  // degrees, clockwise on screen
    double alpha = 1;
};

// glyphSpacing and scrollPhase belong to the frame; scrollMode can be newer than they are
// when a code has entered in this very frame, and then rules the layout already.
GlyphPlacement placeGlyph(int32_t scrollMode, int32_t glyphSpacing, int32_t scrollPhase, int32_t timeCs,
                          int32_t slot);
