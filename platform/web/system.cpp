// The browser's frame loop and clock. After the start screen the loop runs the intro's frames
// on the display's animation frames, paced by the native window's frame timer: 60 a second on
// displays of 60 Hz or more (the star field moves per frame), one per animation frame on
// slower ones. The clock stands still until the music starts and then follows the music, so a
// hidden tab comes back in step. With ?frame=N the intro runs on the video build's fixed clock
// instead, and frames run as fast as they draw up to frame N.
#include "platform/drawing/back_buffer.h"
#include "platform/frame_timer.h"
#include "platform/system.h"
#include "platform/web/page.h"

#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace {

// How long the fixed-clock frames run before the page gets a turn.
constexpr double fixedRunSliceMs = 50;

// Start-up's steps, each run in a task of its own once the drawing before it is done.
struct stepRun {
    std::vector<std::function<void()>> steps;
    size_t next = 0;
};

stepRun startup;

void runNextStep(void*) {
    if (drawingSoFarDone()) {
        startup.steps[startup.next++]();
        if (startup.next == startup.steps.size()) {
            startup = {};
            return;
        }
        markDrawingSoFar();
    }
    emscripten_set_timeout(runNextStep, 0, nullptr);
}

struct frameLoop {
    std::function<bool()> frame;
    int stopFrame = -1;
    bool musicStarted = false;
    frameTimer timer;
    int framesRun = 0;
};

frameLoop loop;

void endLoop() {
    stopMusic();
    stopListening();
    // The frame may still run: let it go once the call stack is clear.
    emscripten_set_timeout([](void*) { loop.frame = nullptr; }, 0, nullptr);
}

EM_BOOL viewerFrame(double time, void*) {
    if (!loop.musicStarted) {
        if (!viewerHasStarted() || !musicSettled()) {
            drawStartScreen(time);
            return EM_TRUE;
        }
        // Keys count from the start on; the one that started the intro is not one of them.
        forgetKeyHits();
        startMusic();
        loop.musicStarted = true;
        loop.timer = startFrameTimer(uint32_t(int64_t(time)), 60);
    }
    if (!takeAnimationFrame(loop.timer, time)) return EM_TRUE;
    ++loop.framesRun;
    if (loop.frame()) return EM_TRUE;
    endLoop();
    announceIntroEnded();
    return EM_FALSE;
}

// Frames before the last are never seen and nothing reads them back: an empty scissor box
// spares the rasteriser their pixels, while each of them still runs and issues its draws.
void drawOnlyTheLastFrame() { setPixelsDrawn(loop.framesRun >= loop.stopFrame); }

EM_BOOL fixedClockFrames(double start, void*) {
    do {
        drawOnlyTheLastFrame();
        bool goOn = loop.frame();
        ++loop.framesRun;
        if (!goOn || loop.framesRun > loop.stopFrame) {
            endLoop();
            if (goOn) announceFrameShown(loop.stopFrame);
            return EM_FALSE;
        }
    } while (emscripten_get_now() - start < fixedRunSliceMs);
    return EM_TRUE;
}

}  // namespace

// The page script's side (page.js), read and told through the module object it creates the
// intro with. Here rather than in a file of their own: a library member that defines only
// JavaScript would never be linked in.
// The intro frames run so far, for the page's tests and benchmarks.
extern "C" EMSCRIPTEN_KEEPALIVE int introFramesRun() { return loop.framesRun; }

EM_JS(int, pageStopFrame, (), { return Module.stopAtFrame === undefined ? -1 : Module.stopAtFrame; });

EM_JS(bool, viewerHasStarted, (), { return !!Module.viewerStarted; });

EM_JS(void, announceFramesBegin, (), {
    if (Module.onFramesBegin) Module.onFramesBegin();
});

EM_JS(void, announceIntroEnded, (), {
    if (Module.onIntroEnded) Module.onIntroEnded();
});

EM_JS(void, announceFrameShown, (int frame), {
    document.title = "frame " + frame;
    if (Module.onFrameShown) Module.onFrameShown(frame);
});

void InitPlatform() { listenToKeys(); }

// A page has no standard output to stream frames to.
void PrepareFrameStream(int) {}

int StillFrameRequest(int lastFrame) {
    const int asked = pageStopFrame();
    loop.stopFrame = asked < 0 ? -1 : std::min(asked, lastFrame);
    return loop.stopFrame;
}

uint32_t ClockMs() { return loop.musicStarted ? uint32_t(int64_t(std::floor(musicPositionMs()))) : 0; }

// Frames are paced by the browser's animation frames, never by waiting.
void SleepMs(uint32_t) {}

void RunSteps(std::vector<std::function<void()>> steps) {
    startup = {std::move(steps)};
    if (!startup.steps.empty()) emscripten_set_timeout(runNextStep, 0, nullptr);
}

void RunFrameLoop(std::function<bool()> frame) {
    loop.frame = std::move(frame);
    announceFramesBegin();
    if (loop.stopFrame >= 0) {
        emscripten_set_timeout_loop(fixedClockFrames, 0, nullptr);
    } else {
        emscripten_request_animation_frame_loop(viewerFrame, nullptr);
    }
}

std::future<void> StartBeside(std::function<void()> work) {
    work();
    std::promise<void> done;
    done.set_value();
    return done.get_future();
}
