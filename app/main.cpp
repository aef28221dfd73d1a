// The intro's entry point. The two switches are fixed per executable by the build; a page
// asked for one frame alone (?frame=N) shows it on the video build's clock.
#include "app/intro.h"
#include "platform/system.h"

int main() {
    IntroSwitches switches{.realTimeClock = INTRO_REAL_TIME_CLOCK,
                           .recordFrames = INTRO_RECORD_FRAMES,
                           .streamFrames = INTRO_STREAM_FRAMES};
    if (StillFrameRequest(firstRestingFrame()) >= 0) switches.realTimeClock = false;
    return runIntro(switches);
}
