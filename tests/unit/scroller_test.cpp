// The scroller's clock step (when the window advances, what enters it, the wrap) and its
// glyph geometry at hand-worked values, without drawing anything.
#include "stars/star_field.h"
#include "text/scroll_text.h"
#include "text/scroller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <utility>
#include <vector>

namespace {

const std::string blankText(1526, ' ');

// The timeCs of every frame in which the window advances, for frames at first, first + step,
// ... up to last, over a text without codes.
std::vector<int32_t> advanceTimes(int32_t scrollMode, int32_t first, int32_t last, int32_t step) {
    ScrollerState scroller{.scrollMode = scrollMode};
    int32_t starPattern = 0;
    std::vector<int32_t> times;
    for (int32_t timeCs = first; timeCs <= last; timeCs += step) {
        if (advanceScroller(scroller, starPattern, blankText, timeCs)) times.push_back(timeCs);
    }
    return times;
}

TEST(ScrollerAdvance, ComesOncePerStepWhateverTheFrameRate) {
    struct Case {
        int32_t scrollMode, step;
        std::vector<int32_t> times;
    };
    const std::vector<Case> cases = {
        {modeLine, 1, {16, 32, 48}},      {modeLine, 2, {16, 32, 48}},      {modeLineSwing, 3, {18, 33, 48}},
        {modeWave, 7, {21, 35, 49}},      {modeWaveSwing, 2, {16, 32, 48}}, {modeRing, 1, {15, 30, 45}},
        {modeRingSwing, 2, {16, 30, 46}}, {modeRing, 7, {21, 35, 49}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(advanceTimes(c.scrollMode, c.step, 56, c.step), c.times)
            << "mode " << c.scrollMode << ", step " << c.step;
    }
}

// The scroller's state after each centisecond of a smooth run: frames one centisecond apart.
struct scrollerMoment {
    int32_t scrollIndex, scrollMode, starPattern;
    bool operator==(const scrollerMoment&) const = default;
};

std::ostream& operator<<(std::ostream& out, const scrollerMoment& m) {
    return out << "index " << m.scrollIndex << ", mode " << m.scrollMode << ", pattern " << m.starPattern;
}

struct smoothRun {
    std::vector<scrollerMoment> moments;  // by timeCs
    std::vector<std::pair<int32_t, int32_t>> layouts;  // glyph spacing and phase, by timeCs
};

smoothRun runSmoothly(const std::string& scrollText, int32_t lastCs) {
    ScrollerState scroller;
    int32_t starPattern = patternNone;
    smoothRun run;
    for (int32_t timeCs = 0; timeCs <= lastCs; ++timeCs) {
        advanceScroller(scroller, starPattern, scrollText, timeCs);
        run.moments.push_back({scroller.scrollIndex, scroller.scrollMode, starPattern});
        run.layouts.emplace_back(scroller.glyphSpacing, scroller.scrollPhase);
    }
    return run;
}

// Frames 17 ms apart, as on a 60 Hz display, but for one that comes `gapMs` after the frame
// at or before `fromMs`. The frame after the gap has caught up: the text stands where smooth
// frames have it and every code it passed has acted, in order, and so does every frame after
// it. Under 70 ms the phase test alone would have advanced; from 80 ms on it lost steps.
TEST(ScrollerCatchUp, AFrameAfterAGapShowsWhatSmoothFramesShow) {
    struct Case {
        const char* what;
        int32_t fromMs, gapMs;
    };
    const std::vector<Case> cases = {
        {"just under 70 ms on the line", 10000, 69},
        {"70 ms on the line", 10040, 70},
        {"80 ms on the line", 10080, 80},
        {"160 ms on the wave", 120000, 160},
        {"500 ms around the ring", 170000, 500},
        {"1500 ms around the ring", 200000, 1500},
        {"80 ms around the ring", 200000, 80},
        {"across the switch to the ring and its first step", 163300, 230},
        {"across the switch to the ring, landing on it", 163300, 75},
        {"a second across the switch to the ring", 163000, 1000},
        {"across codes x, w and z", 1000, 25000},
        {"across codes v, x and y", 179000, 16000},
        {"from the start to the end of the timeline", 0, 229900},
    };
    const std::string scrollText = buildScrollText();
    const smoothRun smooth = runSmoothly(scrollText, 23000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollerState scroller;
        int32_t starPattern = patternNone;
        int32_t lastMs = c.fromMs + c.gapMs + 2000;
        for (int32_t timeMs = 0; timeMs <= std::min(lastMs, 229900);) {
            int32_t timeCs = timeMs / 10;
            advanceScroller(scroller, starPattern, scrollText, timeCs);
            ASSERT_EQ((scrollerMoment{scroller.scrollIndex, scroller.scrollMode, starPattern}), smooth.moments[timeCs])
                << "at timeCs " << timeCs;
            bool gapNext = timeMs <= c.fromMs && timeMs + 17 > c.fromMs;
            if (timeMs > c.fromMs && timeMs - c.gapMs <= c.fromMs) {
                // The late frame itself also lays the glyphs out as smooth frames would.
                EXPECT_EQ(std::make_pair(scroller.glyphSpacing, scroller.scrollPhase), smooth.layouts[timeCs])
                    << "at timeCs " << timeCs;
            }
            timeMs += gapNext ? c.gapMs : 17;
        }
    }
}

// Past the end of the text the window starts again from its beginning; a gap across that
// wrap lands where smooth frames do, with the codes on both sides of it applied.
TEST(ScrollerCatchUp, AGapAcrossTheWrapOfTheText) {
    std::string scrollText(60, ' ');
    scrollText[23] = 'x';  // enters first after the wrap
    scrollText[40] = 'e';
    scrollText[58] = 'y';  // the last character the window reaches
    const smoothRun smooth = runSmoothly(scrollText, 2000);
    for (int32_t gapCs : {10, 60, 150, 700}) {
        ScrollerState scroller;
        int32_t starPattern = patternNone;
        for (int32_t timeCs = 0; timeCs <= 2000; timeCs += timeCs == 500 ? gapCs : 2) {
            advanceScroller(scroller, starPattern, scrollText, timeCs);
            ASSERT_EQ((scrollerMoment{scroller.scrollIndex, scroller.scrollMode, starPattern}), smooth.moments[timeCs])
                << "gap " << gapCs << " cs, at timeCs " << timeCs;
        }
    }
    // The smooth run itself wrapped at least once, and went round the ring.
    EXPECT_LT(smooth.moments[2000].scrollIndex, smooth.moments[500].scrollIndex);
    EXPECT_EQ(smooth.moments[2000].scrollMode, modeRing);
}

// The frame in which code e enters still runs on the line's spacing and phase, whenever it
// comes after the step (the previous frame at 16334, up to 70 ms before); the ring's first step
// then comes at 16350, in the first frame from then on, whether frames come every centisecond or
// every two.
TEST(ScrollerAdvance, RingStepsBeginAfterTheFrameOfCodeE) {
    const std::string scrollText = buildScrollText();
    const struct {
        int32_t switchCs, linePhase;
    } switches[] = {{16336, 0}, {16337, 3}, {16341, 15}};
    for (const auto& s : switches) {
        for (int32_t step : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "code e at " << s.switchCs << ", step " << step);
            ScrollerState scroller{.scrollIndex = 1020, .scrollMode = modeWaveSwing, .previousTimeCs = 16330};
            int32_t starPattern = patternBurst;
            advanceScroller(scroller, starPattern, scrollText, 16334);
            ASSERT_EQ(advanceScroller(scroller, starPattern, scrollText, s.switchCs), 1);
            EXPECT_EQ(scroller.scrollIndex, 1021);
            EXPECT_EQ(scroller.scrollMode, modeRing);
            EXPECT_EQ(scroller.glyphSpacing, 48);
            EXPECT_EQ(scroller.scrollPhase, s.linePhase);

            std::vector<int32_t> times;
            int32_t firstFrameFrom16350 = 0;
            for (int32_t timeCs = s.switchCs + step; timeCs <= 16360; timeCs += step) {
                if (advanceScroller(scroller, starPattern, scrollText, timeCs)) times.push_back(timeCs);
                if (timeCs >= 16350 && firstFrameFrom16350 == 0) firstFrameFrom16350 = timeCs;
            }
            EXPECT_EQ(times, std::vector<int32_t>{firstFrameFrom16350});
            EXPECT_EQ(scroller.glyphSpacing, 15);
        }
    }
}

// A short text shows the wrap: the window's last character is the text's last but one, and
// after the wrap the first character examined is the 23rd.
TEST(ScrollerAdvance, WrapsBeforeTheWindowPassesTheEnd) {
    std::string scrollText(30, ' ');
    scrollText[22] = 'x';
    scrollText[28] = 'y';
    scrollText[29] = 'z';  // the window never reaches it
    ScrollerState scroller{.scrollIndex = 5};
    int32_t starPattern = patternNone;
    auto advanceOnce = [&] {
        advanceScroller(scroller, starPattern, scrollText, 15);
        ASSERT_TRUE(advanceScroller(scroller, starPattern, scrollText, 16));
    };

    advanceOnce();
    EXPECT_EQ(scroller.scrollIndex, 6);
    EXPECT_EQ(starPattern, patternSpiral);
    advanceOnce();
    EXPECT_EQ(scroller.scrollIndex, 0);
    EXPECT_EQ(starPattern, patternBurst);
}

// A whole run on the video build's clock: frame n at timeMs 20 n, while more than 3 ms remain.
TEST(ScrollerAdvance, CodesActOnceEachOverAWholeRun) {
    struct Event {
        int32_t position;  // 1-based, in the scroll text
        char code;
        int32_t scrollIndex, timeCs, scrollMode, starPattern;
        bool operator==(const Event&) const = default;
    };
    const std::vector<Event> expected = {
        {35, 'x', 12, 192, modeLine, patternBurst},
        {150, 'w', 127, 2032, modeLine, patternNone},
        {178, 'z', 155, 2480, modeLine, patternStream},
        {661, 'z', 638, 10208, modeLine, patternStream},
        {687, 'd', 664, 10624, modeWaveSwing, patternStream},
        {1044, 'e', 1021, 16336, modeRing, patternStream},
        {1154, 'v', 1131, 17986, modeRing, patternQuiet},
        {1200, 'x', 1177, 18676, modeRing, patternBurst},
        {1252, 'y', 1229, 19456, modeRing, patternSpiral},
    };
    const std::string scrollText = buildScrollText();
    ScrollerState scroller;
    int32_t starPattern = patternNone;
    std::vector<Event> events;
    int64_t frame = 1;
    for (; 229952 - 20 * frame > 3; ++frame) {
        auto timeCs = int32_t(20 * frame / 10);
        if (!advanceScroller(scroller, starPattern, scrollText, timeCs)) continue;
        char entered = scrollText[scroller.scrollIndex + 22];
        if (entered >= 'a' && entered <= 'z') {
            events.push_back({scroller.scrollIndex + 23, entered, scroller.scrollIndex, timeCs, scroller.scrollMode,
                              starPattern});
        }
    }
    EXPECT_EQ(frame - 1, 11497);
    ASSERT_EQ(events.size(), expected.size());
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].position, expected[i].position);
        EXPECT_EQ(events[i].code, expected[i].code);
        EXPECT_EQ(events[i].scrollIndex, expected[i].scrollIndex) << "code at " << expected[i].position;
        EXPECT_EQ(events[i].timeCs, expected[i].timeCs) << "code at " << expected[i].position;
        EXPECT_EQ(events[i].scrollMode, expected[i].scrollMode) << "code at " << expected[i].position;
        EXPECT_EQ(events[i].starPattern, expected[i].starPattern) << "code at " << expected[i].position;
    }
    EXPECT_EQ(scroller.scrollIndex, 1464);
}

TEST(ScrollerGeometry, PlacesSlotsAtWorkedValues) {
    struct Case {
        int32_t scrollMode, glyphSpacing, scrollPhase, timeCs, slot;
        int32_t x, y;
        double rotation, alpha;
    };
    const std::vector<Case> cases = {
        // Line: slot 0 from x 8 to -37, slot 22 from 1064 to 1019, fading out and in.
        {modeLine, 48, 0, 0, 0, 8, 490, 0, 1},
        {modeLine, 48, 45, 0, 0, -37, 490, 0, 1.0 / 16},
        {modeLine, 48, 0, 0, 22, 1064, 490, 0, 0},
        {modeLine, 48, 45, 0, 22, 1019, 490, 0, 15.0 / 16},
        {modeLine, 48, 24, 0, 11, 512, 490, 0, 1},
        // Wave: y = trunc(430 - 50 sin(u div 2 - 5)) with u = 1064 - x.
        {modeWave, 48, 46, 300, 19, 874, 380, 0, 1},   // u 190: the crest
        {modeWave, 48, 22, 300, 11, 514, 480, 0, 1},   // u 550: the trough
        {modeWave, 48, 10, 300, 22, 1054, 430, 0, 10.0 / 48},  // u 10: sine 0
        {modeWave, 48, 0, 300, 22, 1064, 434, 0, 0},   // u 0: sine of -5 degrees
        {modeWave, 48, 4, 300, 20, 964, 394, 0, 1},    // u 100: 45 degrees
        {modeWave, 48, 45, 300, 22, 1019, 415, 0, 15.0 / 16},  // u 45: 17 degrees, not 17.5
        // Ring: slot 22 at angle scrollPhase, radius 210 about (512, 288), top outward.
        {modeRing, 15, 0, 300, 22, 722, 288, 90, 0},
        {modeRing, 15, 14, 300, 22, 715, 237, 76, 14.0 / 15},
        {modeRing, 15, 0, 300, 16, 512, 78, 0, 1},     // u 90: straight above the centre
        {modeRing, 15, 0, 300, 10, 302, 288, -90, 1},  // u 180
        {modeRing, 15, 14, 300, 0, 713, 345, -254, 1.0 / 15},  // u 344
        // The frame in which code e enters: the ring rule on the line's spacing and phase.
        {modeRing, 48, 0, 16336, 21, 652, 131, 42, 1},      // u 48
        {modeRing, 48, 0, 16336, 0, 703, 373, -966, 1},     // u 1056, that is 336 degrees
        // Swinging: one rotation 70 sin(2 timeCs) for every slot, on each layout.
        {modeLineSwing, 48, 0, 45, 5, 248, 490, 70, 1},
        {modeWaveSwing, 48, 0, 135, 5, 248, 395, -70, 1},  // u 816: 403 degrees
        {modeRingSwing, 15, 0, 90, 16, 512, 78, 0, 1},
        {modeRingSwing, 15, 0, 15, 10, 302, 288, 35, 1},
    };
    for (const Case& c : cases) {
        GlyphPlacement glyph = placeGlyph(c.scrollMode, c.glyphSpacing, c.scrollPhase, c.timeCs, c.slot);
        SCOPED_TRACE(testing::Message() << "mode " << c.scrollMode << ", spacing " << c.glyphSpacing << ", phase "
                                        << c.scrollPhase << ", timeCs " << c.timeCs << ", slot " << c.slot);
        EXPECT_EQ(glyph.x, c.x);
        EXPECT_EQ(glyph.y, c.y);
        EXPECT_NEAR(glyph.rotation, c.rotation, 1e-9);
        EXPECT_DOUBLE_EQ(glyph.alpha, c.alpha);
    }
}

TEST(ScrollerGeometry, WaveSpansY380To480) {
    int32_t lowest = 1000;
    int32_t highest = -1000;
    for (int32_t scrollPhase = 0; scrollPhase < 48; ++scrollPhase) {
        for (int32_t slot = 0; slot < scrollWindow; ++slot) {
            int32_t y = placeGlyph(modeWave, 48, scrollPhase, 0, slot).y;
            lowest = std::min(lowest, y);
            highest = std::max(highest, y);
        }
    }
    EXPECT_EQ(lowest, 380);
    EXPECT_EQ(highest, 480);
}

// Where a character of the text is drawn, frame by frame: across every advance it moves
// steadily, 3 pixels left per centisecond on the line, 1 degree on round the ring.
TEST(ScrollerGeometry, CharactersMoveWithoutJumpsAcrossAdvances) {
    struct Case {
        int32_t scrollMode;
        int32_t character;
    };
    for (const Case& c : {Case{modeLine, 30}, Case{modeRing, 30}}) {
        ScrollerState scroller{.scrollIndex = 20, .scrollMode = c.scrollMode};
        int32_t starPattern = 0;
        bool havePrevious = false;
        GlyphPlacement previous;
        int32_t frames = 0;
        for (int32_t timeCs = 1; timeCs <= 120; ++timeCs) {
            advanceScroller(scroller, starPattern, blankText, timeCs);
            int32_t slot = c.character - scroller.scrollIndex;
            if (slot < 0 || slot >= scrollWindow) {
                havePrevious = false;
                continue;
            }
            GlyphPlacement glyph = placeGlyph(scroller.scrollMode, scroller.glyphSpacing, scroller.scrollPhase, timeCs, slot);
            if (havePrevious) {
                if (c.scrollMode == modeLine) EXPECT_EQ(glyph.x, previous.x - 3) << "timeCs " << timeCs;
                else EXPECT_DOUBLE_EQ(glyph.rotation, previous.rotation - 1) << "timeCs " << timeCs;
                ++frames;
            }
            previous = glyph;
            havePrevious = true;
        }
        EXPECT_GT(frames, 100) << "mode " << c.scrollMode;
    }
}

}  // namespace
