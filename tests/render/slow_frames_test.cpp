// The intro on the real-time clock with slow frames among regular ones (a busy machine, a
// hidden tab, a stall of seconds): after each slow frame the scroller and the star pattern are
// where frames a centisecond apart have them at the same clock.
#include "app/intro.h"
#include "assets/assets.h"
#include "text/scroll_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct scrollerPlace {
    int32_t scrollIndex, scrollMode, starPattern;
    bool operator==(const scrollerPlace&) const = default;
};

// Where the scroller stands at each centisecond of a run whose frames come a centisecond apart.
std::vector<scrollerPlace> smoothPlaces(const std::string& scrollText, int32_t lastCs) {
    ScrollerState scroller;
    int32_t starPattern = 0;
    std::vector<scrollerPlace> places;
    for (int32_t timeCs = 0; timeCs <= lastCs; ++timeCs) {
        advanceScroller(scroller, starPattern, scrollText, timeCs);
        places.push_back({scroller.scrollIndex, scroller.scrollMode, starPattern});
    }
    return places;
}

TEST(SlowFrames, TheScrollerKeepsToTheClock) {
    registerAssets();
    Intro intro = prepareIntro({.realTimeClock = true, .recordFrames = false});
    startTimeline(intro, 0);
    const std::vector<scrollerPlace> smooth = smoothPlaces(intro.scrollText, 23000);
    // Frames 60 ms apart, and at these clock readings a stall of the given length.
    const struct {
        uint32_t atMs, stallMs;
    } stalls[] = {{3000, 80}, {9000, 1500}, {60000, 500}, {163000, 1000}, {179000, 16000}, {220000, 160}};
    uint32_t clockMs = 0;
    int slowFrames = 0;
    while (clockMs < 229900) {
        uint32_t stepMs = 60;
        for (const auto& stall : stalls) {
            if (clockMs <= stall.atMs && clockMs + 60 > stall.atMs) stepMs = stall.stallMs;
        }
        clockMs += stepMs;
        runFrame(intro, clockMs);
        const int32_t timeCs = intro.timeline.timeCs;
        ASSERT_EQ((scrollerPlace{intro.scroller.scrollIndex, intro.scroller.scrollMode, intro.stars.starPattern}),
                  smooth[timeCs])
            << "at clock " << clockMs;
        slowFrames += stepMs > 60;
    }
    EXPECT_EQ(slowFrames, 6);
    EXPECT_EQ(intro.scroller.scrollIndex, 1464);
}

}  // namespace
