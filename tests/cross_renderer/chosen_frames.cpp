#include "tests/cross_renderer/chosen_frames.h"

#include "app/screen.h"
#include "app/timeline.h"
#include "logo/logo_rows.h"
#include "platform/graphics.h"
#include "stars/star_field.h"
#include "text/countdown.h"
#include "text/scroller.h"

#include <cstdlib>

namespace {

// Half the diagonal of a glyph at three times size (48 x 39), rounded up: the farthest a
// turned glyph reaches from its centre.
constexpr int glyphReach = 32;

}  // namespace

const std::vector<chosenFrame>& chosenFrames() {
    static const std::vector<chosenFrame> frames = {
        {"stars over every edge", -1, noScroller, false},
        // The line's end glyphs at alpha 0.375 and 0.625, which the two rasterisers round
        // differently where they blend.
        {"swaying logo, line scroller fading at both ends", 2778, modeLine, false},
        {"ring scroller, its entering glyph fading in over the logo", 307, modeRing, false},
        {"swaying logo, swinging wave scroller", 2014, modeWaveSwing, false},
        {"folding logo, rows over three lines, ring scroller", 6450, modeRing, false},
        {"folded logo at its most strips, swinging ring scroller", 6693, modeRingSwing, false},
        // Row 67 lies at x 226.507828: its left edge, moved by the geometry's shift, is
        // 0.000015 pixel short of a pixel centre.
        {"folded logo, a row a hair from a pixel centre", 20322, modeRingSwing, false},
        // Turned glyphs with an edge or a texel border within rounding of a pixel centre, where
        // drivers that followed interpolated coordinates took different pixels or texels.
        {"swinging line scroller, turned glyphs", 11107, modeLineSwing, false},
        {"swinging wave scroller, turned glyphs", 11440, modeWaveSwing, false},
        {"ring scroller, turned glyphs", 10885, modeRing, false},
        {"swinging ring scroller, turned glyphs", 11107, modeRingSwing, false},
        {"unfolding logo, credits", 22950, noScroller, true},
    };
    return frames;
}

std::vector<star> edgeStars() {
    std::vector<star> stars;
    // At depth 100 a star's offset from the centre is its screen offset; at depth 200 half of
    // it, and a one-shot star there is darker (127 against 191).
    for (int i = 0; i < 24; ++i) {
        double across = -280 + 24 * i;
        for (double right : {508.0, 509.0, 510.0, 511.0}) stars.push_back(star::createStarBo(right, across, 100, 1));
        stars.push_back(star::createStarBo(1022, 2 * across, 200, 1));
        stars.push_back(star::createStarBo(-screenCentreX, across, 100, 1));
    }
    for (int i = 0; i < 42; ++i) {
        double along = -500 + 24 * i;
        for (double bottom : {284.0, 285.0, 286.0, 287.0}) stars.push_back(star::createStarBo(along, bottom, 100, 1));
        stars.push_back(star::createStarBo(2 * along + 8, 574, 200, 1));
        stars.push_back(star::createStarBo(along, -screenCentreY, 100, 1));
    }
    stars.push_back(star::createStarBo(511, 287, 100, 1));
    stars.push_back(star::createStarBo(1020, 572, 200, 1));
    return stars;
}

void drawChosenFrame(const Intro& intro, const chosenFrame& frame) {
    Cls();
    SetBlend(BLEND_ALPHA);
    SetAlpha(1);
    SetScale(1, 1);
    SetRotation(0);
    starField field;
    field.stars = edgeStars();
    field.drawStars();
    SetColor(255, 255, 255);
    if (frame.timeCs < 0) return;
    int32_t remainingMs = int32_t(timelineMs - int64_t(frame.timeCs) * 10);
    drawCountdown(remainingMs);
    drawLogoRows(intro.logo, frame.timeCs);
    if (frame.scrollMode != noScroller) {
        // The phase as if the previous frame had it already: the window does not advance.
        ScrollerState scroller{.scrollIndex = int32_t(intro.scrollText.find("HELLO")),
                               .scrollMode = frame.scrollMode,
                               .scrollPhase = scrollPhaseAt(frame.scrollMode, frame.timeCs)};
        int32_t starPattern = patternNone;
        drawScroller(scroller, starPattern, intro.scrollText, intro.glyphTable, frame.timeCs);
    }
    if (frame.credits) drawCredits();
}

bool mayBeBlended(const chosenFrame& frame, int x, int y) {
    if (frame.scrollMode == noScroller || frame.timeCs < 0) return false;
    int32_t spacing = glyphSpacingFor(frame.scrollMode);
    int32_t phase = scrollPhaseAt(frame.scrollMode, frame.timeCs);
    for (int32_t slot = 0; slot < scrollWindow; ++slot) {
        GlyphPlacement glyph = placeGlyph(frame.scrollMode, spacing, phase, frame.timeCs, slot);
        bool translucent = glyph.alpha > 0 && glyph.alpha < 1;
        if (translucent && std::abs(x - glyph.x) <= glyphReach && std::abs(y - glyph.y) <= glyphReach) return true;
    }
    return false;
}
