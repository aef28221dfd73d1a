// The scroller frame: its clock step, then one glyph per slot at three times size.
#include "text/scroller.h"

#include "text/scroll_text.h"

namespace {

// Frames up to 70 ms apart, 7 cs, never pass more than one step of the layout.
constexpr int32_t longestSmoothFrameCs = 7;

}  // namespace

int32_t advanceScroller(ScrollerState& scroller, int32_t& starPattern, const std::string& scrollText,
                        int32_t timeCs) {
    // The window moves on by one character each time the clock passes a whole step of the
    // layout, however long the frame took: a slow frame catches up with smooth ones, applying
    // every code it passes in text order, and a code that changes the layout changes the length
    // of the steps after it. While frames come less than 70 ms apart this is the phase wrapping
    // from the upper half of its range to the lower half, once per frame at most.
    bool late = timeCs - scroller.previousTimeCs > longestSmoothFrameCs;
    // A new layout takes its spacing and phase from the next frame on; after a late frame,
    // at once, as smooth frames would have.
    int32_t spacingMode = scroller.scrollMode;
    auto textLength = int32_t(scrollText.size());
    int32_t steps = 0;
    for (int32_t stepCs = nextScrollStepCs(scroller.scrollMode, scroller.previousTimeCs); stepCs <= timeCs;
         stepCs = nextScrollStepCs(scroller.scrollMode, stepCs)) {
        scroller.scrollIndex++;
        if (scroller.scrollIndex >= textLength - scrollWindow) scroller.scrollIndex = 0;
        applyControlCode(std::string_view(scrollText).substr(scroller.scrollIndex + scrollWindow - 1, 1),
                         scroller.scrollMode, starPattern);
        if (late && stepCs < timeCs) spacingMode = scroller.scrollMode;
        ++steps;
    }
    scroller.previousTimeCs = timeCs;
    scroller.glyphSpacing = glyphSpacingFor(spacingMode);
    scroller.scrollPhase = scrollPhaseAt(spacingMode, timeCs);
    return steps;
}

void drawScroller(ScrollerState& scroller, int32_t& starPattern, const std::string& scrollText,
                  const GlyphTable& glyphTable, int32_t timeCs) {
    SetBlend(BLEND_ALPHA);
    SetScale(3, 3);
    advanceScroller(scroller, starPattern, scrollText, timeCs);
    for (int32_t slot = 0; slot < scrollWindow; ++slot) {
        GlyphPlacement glyph =
            placeGlyph(scroller.scrollMode, scroller.glyphSpacing, scroller.scrollPhase, timeCs, slot);
        SetRotation(float(glyph.rotation));
        SetAlpha(float(glyph.alpha));
        auto code = static_cast<unsigned char>(scrollText[scroller.scrollIndex + slot]);
        DrawImage(glyphTable[code], float(glyph.x), float(glyph.y));
    }
    SetAlpha(1);
    SetScale(1, 1);
    SetRotation(0);
}
