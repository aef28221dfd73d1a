// Start-up and the frame loop: every asset prepared once, then one frame per pass, layer by
// layer in a fixed order, until Escape.
#pragma once

#include "app/recorder.h"
#include "app/timeline.h"
#include "logo/logo_rows.h"
#include "stars/star_field.h"
#include "text/glyph_table.h"
#include "text/scroller.h"

#include <functional>
#include <memory>
#include <string>

// Fixed when the program is built: the shipped intro follows the system clock and plays the
// music; the video build steps 20 ms per frame and records every frame as a PNG file; the
// stream build, which the video export runs, records them onto standard output instead, after
// a first frame for the start of the music.
struct IntroSwitches {
    bool realTimeClock = true;
    bool recordFrames = false;
    bool streamFrames = false;  // with recordFrames: raw frames on standard output, no files
};

struct Intro {
    IntroSwitches switches;
    LogoRows logo;
    GlyphTable glyphTable;
    std::string scrollText;
    ScrollerState scroller;
    StarFieldState stars;
    Timeline timeline;
    std::unique_ptr<Recorder> recorder;  // only in the video builds
};

// The steps of start-up, each told as it ends to whatever watches start-up: the start-up
// benchmark times the intro's own start-up with it. The music decodes on a thread of its own
// beside the steps from the window on, and musicDecoded is told from that thread.
enum class StartupStep {
    platformStarted,
    windowOpened,
    logoCut,
    glyphsCut,
    drawingWarmedUp,
    musicDecoded,
    musicReady,
    timelineStarted,
};
using StartupWatch = std::function<void(StartupStep)>;

// Cuts the logo and the font and builds the scroll text and empty star field. Needs the window.
Intro prepareIntro(IntroSwitches switches, const StartupWatch& watch = {});
// Starts the timeline at the given reading of the clock.
void startTimeline(Intro& intro, uint32_t clockMs);
// The frame of intro.timeline's state: the screen cleared, then every layer in its order,
// each finding the drawing state the one before it leaves; the star field and the scroller
// take their step. The one place that knows the order and what the end of the timeline
// removes and adds, for the frame loop and for whatever draws a chosen moment.
void drawFrame(Intro& intro);
// One frame of the loop, up to but not including its presentation: the clock update, the
// frame, and its recording in the video builds.
void runFrame(Intro& intro, uint32_t clockMs);

// The picture at the music's first sample, recorded. The loop's first frame is one step into
// the music, so the stream build opens with this one and a video of it can hold the music from
// its first sample. Everything a frame moves on is put back afterwards: the run that follows
// is the same as without it.
void recordOpeningFrame(Intro& intro);

// The first frame of the fixed clock that shows the credits.
int firstCreditsFrame();
// The first frame of the fixed clock from which on every frame shows the same picture: the
// timeline has ended, so only the frozen count, the credits and the logo are drawn, and the
// logo has come to rest.
int firstRestingFrame();

// Start-up up to the first frame, in steps that a browser runs one task at a time: the
// platform, the window, every asset prepared and, on the real-time clock, the music playing,
// with the timeline started at its first sample. Then `started` is given the intro.
// Natively all of it has happened when this returns.
void startIntro(IntroSwitches switches, StartupWatch watch, std::function<void(std::shared_ptr<Intro>)> started);
// The whole program: start-up, then frames until Escape. Returns the exit code.
int runIntro(IntroSwitches switches);
