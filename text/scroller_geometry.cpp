// The scroller's layouts: a line at y 490, a standing sine wave about y 430 and a ring of
// radius 210 about the screen centre, with the fades at both ends of the window.
#include "text/scroller_geometry.h"

#include "platform/degrees.h"
#include "stage/screen.h"

namespace {

// Three pixels per centisecond along the line and the wave, one degree around the ring.
int32_t scrollSpeedFor(int32_t scrollMode) { return scrollMode < modeRing ? 3 : 1; }

}  // namespace

int32_t glyphSpacingFor(int32_t scrollMode) { return scrollMode < modeRing ? 48 : 15; }

int32_t scrollPhaseAt(int32_t scrollMode, int32_t timeCs) {
    return timeCs * scrollSpeedFor(scrollMode) % glyphSpacingFor(scrollMode);
}

int32_t nextScrollStepCs(int32_t scrollMode, int32_t timeCs) {
    // A character every 16 cs on the line and the wave, every 15 around the ring.
    int32_t stepCs = glyphSpacingFor(scrollMode) / scrollSpeedFor(scrollMode);
    return (timeCs / stepCs + 1) * stepCs;
}

namespace {

double glyphRotation(int32_t scrollMode, int32_t u, int32_t timeCs) {
    switch (scrollMode) {
    case modeLineSwing:
    case modeWaveSwing:
    case modeRingSwing:
        return 70 * sinDeg(2 * timeCs);
    case modeRing:
        // Tangent to the ring with the top outward: the text reads clockwise.
        return 90 - u;
    default:
        return 0;
    }
}

double glyphAlpha(int32_t glyphSpacing, int32_t scrollPhase, int32_t slot) {
    if (slot == 0) return 1 - double(scrollPhase) / glyphSpacing;
    if (slot == scrollWindow - 1) return double(scrollPhase) / glyphSpacing;
    return 1;
}

}  // namespace

GlyphPlacement placeGlyph(int32_t scrollMode, int32_t glyphSpacing, int32_t scrollPhase, int32_t timeCs,
                          int32_t slot) {
    // u runs from the window's entering end: slot 22 is at u = scrollPhase.
    int32_t u = scrollPhase + (scrollWindow - 1 - slot) * glyphSpacing;
    GlyphPlacement glyph;
    if (scrollMode < modeRing) {
        glyph.x = (slot + 1) * glyphSpacing - scrollPhase - scrollWindow * glyphSpacing / 2 + screenCentreX;
        // The wave depends on u, and so on x alone: it stands still while the glyphs ride it.
        glyph.y = scrollMode < modeWave ? 490 : int32_t(430 - 50 * sinDeg(u / 2 - 5));
    } else {
        glyph.x = int32_t(screenCentreX + 210 * cosDeg(u));
        glyph.y = int32_t(screenCentreY - 210 * sinDeg(u));
    }
    glyph.rotation = glyphRotation(scrollMode, u, timeCs);
    glyph.alpha = glyphAlpha(glyphSpacing, scrollPhase, slot);
    return glyph;
}
