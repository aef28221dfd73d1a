// Start-up of SDL, the millisecond clock, the sleep and the frame loop. Video starts with the
// window, which reports its failure; a missing audio device only silences the music.
#include "platform/system.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

namespace {

void ignoreAlsaReport(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void InitPlatform() {
    // SDL would turn SIGINT and SIGTERM into quit requests, which the program ignores; leave
    // the signals to end the process as usual.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // On a machine without a sound card ALSA writes eight lines to stderr while SDL probes it
    // (SDL loads the same library, so its reports come here); the audio output says in one
    // line of its own that the intro runs without sound.
    snd_lib_error_set_handler(ignoreAlsaReport);
    SDL_Init(SDL_INIT_EVENTS);
    SDL_InitSubSystem(SDL_INIT_AUDIO);
}

int StillFrameRequest(int) { return -1; }

uint32_t ClockMs() { return SDL_GetTicks(); }

void SleepMs(uint32_t ms) { SDL_Delay(ms); }

// Flip paces the frames, so the loop itself only repeats.
void RunFrameLoop(std::function<bool()> frame) {
    while (frame()) {
    }
}

std::launch BackgroundLaunch() { return std::launch::async; }
