// The scroller frame: its clock step, then one glyph per slot at three times size.
#include "text/scroller.h"

#include "text/scroll_text.h"

bool advanceScroller(ScrollerState& scroller, int32_t& starPattern, const std::string& scrollText, int32_t timeCs) {
    scroller.previousPhase = scroller.scrollPhase;
    scroller.glyphSpacing = glyphSpacingFor(scroller.scrollMode);
    scroller.scrollPhase = scrollPhaseAt(scroller.scrollMode, timeCs);
    // The phase wraps from the upper half of its range to the lower half once per step.
    // Both comparisons are strict, so frames more than 70 ms apart can miss a step.
    int32_t half = scroller.glyphSpacing / 2;
    if (!(scroller.scrollPhase < half && scroller.previousPhase > half)) return false;
    auto textLength = int32_t(scrollText.size());
    scroller.scrollIndex++;
    if (scroller.scrollIndex >= textLength - scrollWindow) scroller.scrollIndex = 0;
    applyControlCode(std::string_view(scrollText).substr(scroller.scrollIndex + scrollWindow - 1, 1),
                     scroller.scrollMode, starPattern);
    return true;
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
