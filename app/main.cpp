// The intro's entry point. The two switches are fixed per executable by the build.
#include "app/intro.h"

int main() {
    constexpr IntroSwitches switches{.realTimeClock = INTRO_REAL_TIME_CLOCK,
                                     .recordFrames = INTRO_RECORD_FRAMES,
                                     .streamFrames = INTRO_STREAM_FRAMES};
    return runIntro(switches);
}
