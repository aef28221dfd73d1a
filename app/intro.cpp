#include "app/intro.h"

#include "app/png_frame_files.h"
#include "app/raw_frame_stream.h"
#include "assets/assets.h"
#include "logo/logo_geometry.h"
#include "platform/graphics.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "stage/screen.h"
#include "text/countdown.h"
#include "text/scroll_text.h"

#include <future>

#include <unistd.h>

namespace {

void tell(const StartupWatch& watch, StartupStep step) {
    if (watch) watch(step);
}

}  // namespace

Intro prepareIntro(IntroSwitches switches, const StartupWatch& watch) {
    Intro intro;
    intro.switches = switches;
    intro.logo = buildLogoRows();
    tell(watch, StartupStep::logoCut);
    intro.glyphTable = buildGlyphTable();
    intro.scrollText = buildScrollText();
    tell(watch, StartupStep::glyphsCut);
    if (switches.recordFrames) {
        std::unique_ptr<FrameWriter> frameWriter;
        if (switches.streamFrames) {
            frameWriter = std::make_unique<RawFrameStream>(STDOUT_FILENO);
        } else {
            frameWriter = std::make_unique<PngFrameFiles>();
        }
        intro.recorder = std::make_unique<Recorder>(std::move(frameWriter));
    }
    return intro;
}

void startTimeline(Intro& intro, uint32_t clockMs) {
    intro.timeline = Timeline{.clockMs = clockMs};
    intro.scroller.scrollPhase = 0;
    intro.scroller.previousTimeCs = 0;
}

void drawFrame(Intro& intro) {
    const Timeline& timeline = intro.timeline;
    Cls();
    starFieldStep(intro.stars, timeline.timeCs, timelineRunning(timeline));
    drawCountdown(timeline.remainingMs);
    drawLogoRows(intro.logo, timeline.timeCs);
    if (timelineRunning(timeline)) {
        drawScroller(intro.scroller, intro.stars.starPattern, intro.scrollText, intro.glyphTable, timeline.timeCs);
    } else {
        drawCredits();
    }
}

void runFrame(Intro& intro, uint32_t clockMs) {
    advanceTimeline(intro.timeline, intro.switches.realTimeClock, clockMs);
    drawFrame(intro);
    if (intro.switches.recordFrames) recordFrame(*intro.recorder);
}

void recordOpeningFrame(Intro& intro) {
    const uint32_t randomState = RandomState();
    const StarFieldState stars = intro.stars;
    const ScrollerState scroller = intro.scroller;
    const Timeline timeline = intro.timeline;
    intro.timeline = timelineAt(0);
    drawFrame(intro);
    recordFrame(*intro.recorder);
    intro.timeline = timeline;
    intro.scroller = scroller;
    intro.stars = stars;  // assigned, so the field keeps the room it reserved for its stars
    SetRandomState(randomState);
}

namespace {

// The first frame of the fixed clock whose timeline state passes the test.
template <typename Test>
int firstFixedClockFrame(Test passes) {
    Timeline timeline;
    for (int frame = 0;; ++frame) {
        advanceTimeline(timeline, false, 0);
        if (passes(timeline)) return frame;
    }
}

}  // namespace

int firstCreditsFrame() {
    return firstFixedClockFrame([](const Timeline& timeline) { return !timelineRunning(timeline); });
}

int firstRestingFrame() {
    return firstFixedClockFrame([](const Timeline& timeline) {
        return !timelineRunning(timeline) && swayWeight(timeline.timeCs) == 0 && foldWeight(timeline.timeCs) == 0;
    });
}

void startIntro(IntroSwitches switches, StartupWatch watch, std::function<void(std::shared_ptr<Intro>)> started) {
    // What the steps hand on to the ones after them.
    struct startup {
        IntroSwitches switches;
        StartupWatch watch;
        std::function<void(std::shared_ptr<Intro>)> started;
        SoundRef music;
        std::future<void> decoding;
        std::shared_ptr<Intro> intro;
    };
    auto state = std::make_shared<startup>(startup{switches, std::move(watch), std::move(started), {}, {}, {}});
    std::vector<std::function<void()>> steps = {
        [state] {
            registerAssets();
            InitPlatform();
            tell(state->watch, StartupStep::platformStarted);
            // Key presses count from here on, so an Escape during start-up ends the first loop
            // test. The music decodes beside the opening of the window and its OpenGL context,
            // the cutting of the logo and the font and the warm-ups: most of the decode is then
            // hidden behind them.
            state->decoding = StartBeside([music = &state->music, watch = state->watch] {
                *music = loadMusicAsset();
                tell(watch, StartupStep::musicDecoded);
            });
        },
        [state] {
            OpenGraphics(screenWidth, screenHeight, 0, 60, 0);
            tell(state->watch, StartupStep::windowOpened);
        },
        [state] {
            // Shared with the frame loop, which a browser runs after start-up has returned.
            state->intro = std::make_shared<Intro>(prepareIntro(state->switches, state->watch));
        },
    };
    for (std::function<void()>& warmUp : DrawingWarmUps()) steps.push_back(std::move(warmUp));
    steps.push_back([state] {
        tell(state->watch, StartupStep::drawingWarmedUp);
        state->decoding.get();
        tell(state->watch, StartupStep::musicReady);
        Intro& intro = *state->intro;
        if (intro.switches.realTimeClock) PlaySound(state->music);
        // The clock is read right after the music starts, so the timeline counts from its start.
        startTimeline(intro, ClockMs());
        if (intro.switches.streamFrames) recordOpeningFrame(intro);
        tell(state->watch, StartupStep::timelineStarted);
        state->started(state->intro);
    });
    RunSteps(std::move(steps));
}

int runIntro(IntroSwitches switches) {
    startIntro(switches, {}, [switches](std::shared_ptr<Intro> intro) {
        RunFrameLoop([intro, switches] {
            if (KeyHitCount(KEY_ESCAPE) != 0) return false;
            runFrame(*intro, ClockMs());
            // Recording on the fixed clock, no frame depends on when it is shown, so the video
            // build records as fast as it can draw.
            Flip(switches.recordFrames && !switches.realTimeClock ? 0 : -1);
            return true;
        });
    });
    return 0;
}
