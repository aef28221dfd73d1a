// What one frame costs on Mesa's software OpenGL, headless. A made-up frame heavier than any
// real one (the most stars the patterns can keep alive, the logo folded where it is cut into
// the most strips, the swinging ring scroller and the countdown) is timed batched, unbatched
// and empty, one of each in turn; then every frame of a whole fixed-clock run is timed and its
// draw calls counted. Both draw through the frame loop's own frame.
#include "app/intro.h"
#include "assets/assets.h"
#include "bench/stats.h"
#include "logo/logo_geometry.h"
#include "platform/degrees.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "stage/cues.h"
#include "stage/screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int warmupRounds = 20;
constexpr int measuredRounds = 300;

struct peakScene {
    int32_t timeCs = 0;
    int32_t logoStrips = 0;
    StarFieldState stars;
    ScrollerState scroller;
};

int32_t logoStripsAt(const LogoRows& logo, int32_t timeCs) {
    int32_t strips = 0;
    for (int32_t row = 0; row < logo.logoHeight; ++row) {
        LogoStrip strip = logoStrip(timeCs, row, logo.logoWidth, logo.logoHeight);
        strips += std::abs(strip.y1 - strip.y0);
    }
    return strips;
}

// The stars the three patterns keep alive at most, each placed where this frame's move keeps
// it inside the field, so that all of them are moved and drawn.
StarFieldState peakStars() {
    StarFieldState state;
    std::vector<star>& stars = state.field.stars;
    for (int i = 0; i < 800; ++i) {
        star s = star::createStar();
        // Deep enough that a step of the fastest recycled star (3) still projects inside.
        double nearest = std::max(std::abs(s.x) / 5.12, std::abs(s.y) / 2.88) + 3;
        s.z = RandomRange(nearest, 100);
        stars.push_back(s);
    }
    for (int age = 0; age < 134; ++age) {
        for (int arm = 0; arm < 5; ++arm) {
            double angle = 2.0 * age + 72.0 * arm;
            stars.push_back(star::createStarBo(512 * cosDeg(angle), -512 * sinDeg(angle),
                                               400 - 1.5 * age, 3));
        }
    }
    for (int ring = 0; ring < 11; ++ring) {
        for (int i = 0; i < 360; ++i) {
            stars.push_back(star::createStarBo(50 * cosDeg(i), -50 * sinDeg(i),
                                               400 - 1.5 * 25 * ring, 1.5));
        }
    }
    state.starPattern = patternNone;
    return state;
}

peakScene buildPeakScene(const Intro& intro) {
    peakScene scene;
    // The most strips while every row is folded onto the drum, at a time when the ring's
    // phase does not wrap, so the scroller's window stays put from frame to frame.
    for (int32_t timeCs = logoFoldFullCs; timeCs + intro.logo.logoHeight + 1 < logoUnfoldStartCs; ++timeCs) {
        ScrollerState probe{.scrollMode = modeRingSwing, .previousTimeCs = timeCs - 2};
        int32_t pattern = patternNone;
        if (advanceScroller(probe, pattern, intro.scrollText, timeCs)) continue;
        int32_t strips = logoStripsAt(intro.logo, timeCs);
        if (strips > scene.logoStrips) {
            scene.logoStrips = strips;
            scene.timeCs = timeCs;
        }
    }
    scene.stars = peakStars();
    scene.scroller.scrollMode = modeRingSwing;
    scene.scroller.scrollIndex = int32_t(intro.scrollText.find("HELLO EVERYONE"));
    scene.scroller.previousTimeCs = scene.timeCs - 2;
    return scene;
}

struct frameSeries {
    const char* name;
    bool peak;  // the peak frame, or an empty one
    bool batching;
    std::vector<double> ms{};
    std::vector<double> cpuMs{};
    int drawCalls = 0;
    size_t starsDrawn = 0;
};

// Times the drawing and a one-pixel read, which waits until the rasteriser has finished the
// frame; restoring the scene before and the Flip after, paced to 60 Hz, stay outside.
void timeFrame(frameSeries& series, Intro& intro, const peakScene& scene, bool keep) {
    intro.timeline = timelineAt(int64_t(scene.timeCs) * 10);
    intro.stars = scene.stars;
    intro.scroller = scene.scroller;
    SetBatching(series.batching);
    double start = nowMs();
    double cpuStart = processCpuMs();
    if (series.peak) {
        drawFrame(intro);
    } else {
        Cls();
    }
    GrabPixmap(0, 0, 1, 1);
    double ms = nowMs() - start;
    double cpuMs = processCpuMs() - cpuStart;
    Flip(-1);
    if (!keep) return;
    series.ms.push_back(ms);
    series.cpuMs.push_back(cpuMs);
    series.drawCalls = DrawCallsLastFrame();
    series.starsDrawn = series.peak ? intro.stars.field.stars.size() : 0;
}

// A browser has no processor clock for the page (it reads 0): its figures are wall time alone.
bool processorTimeCounts() { return processCpuMs() > 0; }

void printSeries(const frameSeries& series) {
    std::printf("  %-24s median %7.3f ms  p95 %7.3f ms", series.name, median(series.ms), percentile(series.ms, 0.95));
    if (processorTimeCounts()) std::printf("  processor %7.3f ms", median(series.cpuMs));
    std::printf("  draw calls %d\n", series.drawCalls);
}

void peakFrameBench(Intro& intro) {
    const peakScene scene = buildPeakScene(intro);
    frameSeries batched{.name = "peak frame, batched", .peak = true, .batching = true};
    frameSeries unbatched{.name = "peak frame, unbatched", .peak = true, .batching = false};
    frameSeries empty{.name = "empty frame (Cls only)", .peak = false, .batching = true};
    for (int round = 0; round < warmupRounds + measuredRounds; ++round) {
        for (frameSeries* series : {&batched, &unbatched, &empty}) {
            timeFrame(*series, intro, scene, round >= warmupRounds);
        }
    }
    SetBatching(true);

    std::printf("peak-load frame: timeCs %d, %zu stars drawn, %d logo strips, ring scroller with swing, countdown; "
                "%d frames of each, taken in turn\n",
                scene.timeCs, batched.starsDrawn, scene.logoStrips, measuredRounds);
    printSeries(batched);
    printSeries(unbatched);
    printSeries(empty);
    std::printf("  unbatched / batched: %.1f times the time", median(unbatched.ms) / median(batched.ms));
    if (processorTimeCounts()) {
        std::printf(", %.1f times the processor time", median(unbatched.cpuMs) / median(batched.cpuMs));
    }
    std::printf("\n");
}

// Every frame of a run on the fixed clock, from the first to a few after the count has
// stopped, unpaced.
void wholeRunBench() {
    Intro intro = prepareIntro({.realTimeClock = false, .recordFrames = false});
    startTimeline(intro, 0);
    const int frames = int(timelineMs / fixedStepMs) + 10;
    std::vector<double> ms{}, cpuMs{};
    int mostCalls = 0;
    int32_t mostCallsAtCs = 0;
    size_t mostStars = 0;
    for (int frame = 0; frame < frames; ++frame) {
        int callsBefore = DrawCallsThisFrame();
        double start = nowMs();
        double cpuStart = processCpuMs();
        runFrame(intro, 0);
        GrabPixmap(0, 0, 1, 1);
        ms.push_back(nowMs() - start);
        cpuMs.push_back(processCpuMs() - cpuStart);
        int calls = DrawCallsThisFrame() - callsBefore;
        if (calls > mostCalls) {
            mostCalls = calls;
            mostCallsAtCs = intro.timeline.timeCs;
        }
        mostStars = std::max(mostStars, intro.stars.field.stars.size());
    }
    std::printf("whole run, fixed clock: %d frames, median %.3f ms, p95 %.3f ms, slowest %.3f ms", frames, median(ms),
                percentile(ms, 0.95), percentile(ms, 1.0));
    if (processorTimeCounts()) {
        std::printf("; processor median %.3f ms, p95 %.3f ms", median(cpuMs), percentile(cpuMs, 0.95));
    }
    std::printf("\n");
    std::printf("  most draw calls in a frame: %d (first at timeCs %d); most live stars: %zu\n", mostCalls,
                mostCallsAtCs, mostStars);
}

}  // namespace

int main() {
    // The figures are those of the software rasteriser without a display.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    registerAssets();
    InitPlatform();
    OpenGraphics(screenWidth, screenHeight, 0, 60, 0);
    std::printf("renderer: %s\n", RendererName().c_str());
    Intro intro = prepareIntro({.realTimeClock = false, .recordFrames = false});
    peakFrameBench(intro);
    wholeRunBench();
    return 0;
}
