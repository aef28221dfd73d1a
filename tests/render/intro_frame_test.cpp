// Whole intro frames through the real back buffer, at chosen moments of the timeline.
#include "app/intro.h"
#include "assets/assets.h"
#include "platform/graphics.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool blank(const PixmapRef& region) {
    for (size_t i = 0; i < region->pixels.size(); i += 4) {
        if (region->pixels[i] || region->pixels[i + 1] || region->pixels[i + 2]) return false;
    }
    return true;
}

// A fresh intro whose timeline started at clock 0, with one frame drawn at clockMs.
Intro frameAt(uint32_t clockMs) {
    registerAssets();
    Intro intro = prepareIntro({.realTimeClock = true, .recordFrames = false});
    startTimeline(intro, 0);
    runFrame(intro, clockMs);
    return intro;
}

TEST(IntroFrame, FirstFrameShowsTheLogoAtRestWithItsKeyTransparent) {
    frameAt(0);
    PixmapRef logo = loadImageAsset(introAsset::logo);
    PixmapRef screen = GrabPixmap(287, 226, logo->width, logo->height);
    int mismatches = 0;
    for (int y = 0; y < logo->height; ++y) {
        for (int x = 0; x < logo->width; ++x) {
            const uint8_t* source = logo->at(x, y);
            const uint8_t* shown = screen->at(x, y);
            bool key = source[0] == 255 && source[1] == 0 && source[2] == 0;
            uint8_t expected[3] = {key ? uint8_t(0) : source[0], key ? uint8_t(0) : source[1], key ? uint8_t(0) : source[2]};
            if (shown[0] != expected[0] || shown[1] != expected[1] || shown[2] != expected[2]) ++mismatches;
        }
    }
    EXPECT_EQ(mismatches, 0);
    // Nothing of the logo spills outside its rectangle.
    EXPECT_TRUE(blank(GrabPixmap(0, 226, 287, 104)));
    EXPECT_TRUE(blank(GrabPixmap(287 + logo->width, 226, 1024 - 287 - logo->width, 104)));
}

// Whether the region holds pure white. Under the credits that is their text alone: the ring
// scroller that runs up to the end passes there in the font's blues, and a star is never
// brighter than grey 254.
bool holdsWhite(const PixmapRef& region) {
    for (size_t i = 0; i < region->pixels.size(); i += 4) {
        if (region->pixels[i] == 255 && region->pixels[i + 1] == 255 && region->pixels[i + 2] == 255) return true;
    }
    return false;
}

TEST(IntroFrame, CreditsAppearOnlyOnceTheTimelineHasEnded) {
    const struct {
        uint32_t clockMs;
        bool credits;
    } cases[] = {{229948, false}, {229949, true}, {260000, true}};
    for (const auto& c : cases) {
        Intro intro = frameAt(c.clockMs);
        EXPECT_EQ(holdsWhite(GrabPixmap(372, 450, 290, 46)), c.credits) << c.clockMs;
    }
}

TEST(IntroFrame, TheCountdownNeverShowsLessThanThree) {
    Intro ended = frameAt(229949);
    EXPECT_EQ(ended.timeline.remainingMs, 3);
    PixmapRef three = GrabPixmap(352, 350, 320, 80);
    Intro late = frameAt(300000);
    EXPECT_EQ(late.timeline.remainingMs, 3);
    EXPECT_EQ(GrabPixmap(352, 350, 320, 80)->pixels, three->pixels);
    Intro running = frameAt(229948);
    EXPECT_NE(GrabPixmap(352, 350, 320, 80)->pixels, three->pixels);
}

}  // namespace

namespace {

// What the star field of the next frame finds: white, opaque, unscaled, unrotated, blending.
void expectStateLeftForTheNextFrame() {
    Cls();
    DrawRect(10, 10, 2, 1);
    PixmapRef probe = GrabPixmap(9, 9, 4, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            bool inside = y == 1 && (x == 1 || x == 2);
            EXPECT_EQ(probe->at(x, y)[0], inside ? 255 : 0) << x << ", " << y;
            EXPECT_EQ(probe->at(x, y)[2], inside ? 255 : 0) << x << ", " << y;
        }
    }
    // Under alpha blending a quarter-transparent rectangle shows as dark grey; the initial mask
    // blend would drop it altogether.
    SetAlpha(0.25f);
    DrawRect(20, 20, 1, 1);
    EXPECT_NEAR(GrabPixmap(20, 20, 1, 1)->at(0, 0)[0], 64, 1);
    SetAlpha(1);
}

TEST(IntroFrame, EachFrameLeavesTheStateTheNextOneStartsFrom) {
    for (uint32_t clockMs : {0u, 120000u, 200000u, 229949u}) {
        SCOPED_TRACE(clockMs);
        Intro intro = frameAt(clockMs);
        expectStateLeftForTheNextFrame();
    }
}

}  // namespace
