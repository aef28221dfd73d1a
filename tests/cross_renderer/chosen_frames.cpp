#include "tests/cross_renderer/chosen_frames.h"

#include "app/timeline.h"
#include "platform/graphics.h"
#include "stage/screen.h"
#include "stars/star_field.h"
#include "text/scroller.h"

#include <cstdlib>

namespace {

// Half the diagonal of a glyph at three times size (48 x 39), rounded up: the farthest a
// turned glyph reaches from its centre.
constexpr int glyphReach = 32;

// A one-shot star one move short of the place and depth it is drawn at.
star edgeStar(double x, double y, double drawnAtZ) { return star::createStarBo(x, y, drawnAtZ + 1, 1); }

bool showsScroller(const chosenFrame& frame) {
    return frame.timeCs != starsAlone && timelineRunning(timelineAt(int64_t(frame.timeCs) * 10));
}

}  // namespace

const std::vector<chosenFrame>& chosenFrames() {
    static const std::vector<chosenFrame> frames = {
        {"stars over every edge", starsAlone, modeLine},
        // The line's end glyphs at alpha 0.375 and 0.625, which the two rasterisers round
        // differently where they blend.
        {"swaying logo, line scroller fading at both ends", 2778, modeLine},
        {"ring scroller, its entering glyph fading in over the logo", 307, modeRing},
        {"swaying logo, swinging wave scroller", 2014, modeWaveSwing},
        {"folding logo, rows over three lines, ring scroller", 6450, modeRing},
        {"folded logo at its most strips, swinging ring scroller", 6693, modeRingSwing},
        // Row 67 lies at x 226.507828: its left edge, moved by the geometry's shift, is
        // 0.000015 pixel short of a pixel centre.
        {"folded logo, a row a hair from a pixel centre", 20322, modeRingSwing},
        // Turned glyphs with an edge or a texel border within rounding of a pixel centre, where
        // drivers that followed interpolated coordinates took different pixels or texels.
        {"swinging line scroller, turned glyphs", 11107, modeLineSwing},
        {"swinging wave scroller, turned glyphs", 11440, modeWaveSwing},
        {"ring scroller, turned glyphs", 10885, modeRing},
        {"swinging ring scroller, turned glyphs", 11107, modeRingSwing},
        // The first moment after the end: the top rows still unfolding, a fraction of a pixel
        // off their resting place.
        {"credits, the logo's last unfolding rows", 22995, modeRing},
    };
    return frames;
}

std::vector<star> edgeStars() {
    std::vector<star> stars;
    // At depth 100 a star's offset from the centre is its screen offset; at depth 200 half of
    // it, and a one-shot star there is darker (127 against 191).
    for (int i = 0; i < 24; ++i) {
        double across = -280 + 24 * i;
        for (double right : {508.0, 509.0, 510.0, 511.0}) stars.push_back(edgeStar(right, across, 100));
        stars.push_back(edgeStar(1022, 2 * across, 200));
        stars.push_back(edgeStar(-screenCentreX, across, 100));
    }
    for (int i = 0; i < 42; ++i) {
        double along = -500 + 24 * i;
        for (double bottom : {284.0, 285.0, 286.0, 287.0}) stars.push_back(edgeStar(along, bottom, 100));
        stars.push_back(edgeStar(2 * along + 8, 574, 200));
        stars.push_back(edgeStar(along, -screenCentreY, 100));
    }
    stars.push_back(edgeStar(511, 287, 100));
    stars.push_back(edgeStar(1020, 572, 200));
    return stars;
}

void drawChosenFrame(Intro& intro, const chosenFrame& frame) {
    intro.stars = StarFieldState{};
    intro.stars.field.stars = edgeStars();
    if (frame.timeCs == starsAlone) {
        Cls();
        starFieldStep(intro.stars, 0, true);
        return;
    }
    intro.timeline = timelineAt(int64_t(frame.timeCs) * 10);
    intro.scroller = ScrollerState{.scrollIndex = int32_t(intro.scrollText.find("HELLO")),
                                   .scrollMode = frame.scrollMode,
                                   .previousTimeCs = frame.timeCs};
    drawFrame(intro);
}

bool mayBeBlended(const chosenFrame& frame, int x, int y) {
    if (!showsScroller(frame)) return false;
    int32_t spacing = glyphSpacingFor(frame.scrollMode);
    int32_t phase = scrollPhaseAt(frame.scrollMode, frame.timeCs);
    for (int32_t slot = 0; slot < scrollWindow; ++slot) {
        GlyphPlacement glyph = placeGlyph(frame.scrollMode, spacing, phase, frame.timeCs, slot);
        bool translucent = glyph.alpha > 0 && glyph.alpha < 1;
        if (translucent && std::abs(x - glyph.x) <= glyphReach && std::abs(y - glyph.y) <= glyphReach) return true;
    }
    return false;
}
