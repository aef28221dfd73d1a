// The intro's entry point. The two switches are fixed per executable by the build; a page
// asked for one frame alone (?frame=N) shows it on the video build's clock. The stream build
// says what its stream holds when asked with --describe.
#include "app/intro.h"
#include "app/stream_description.h"
#include "platform/system.h"

#include <string_view>

int main(int argc, char** argv) {
    IntroSwitches switches{.realTimeClock = INTRO_REAL_TIME_CLOCK,
                           .recordFrames = INTRO_RECORD_FRAMES,
                           .streamFrames = INTRO_STREAM_FRAMES};
    if (switches.streamFrames && argc == 2 && std::string_view(argv[1]) == "--describe") {
        describeStream(stdout);
        return 0;
    }
    if (StillFrameRequest(firstRestingFrame()) >= 0) switches.realTimeClock = false;
    return runIntro(switches);
}
