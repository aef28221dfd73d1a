// Start-up of SDL, the millisecond clock, the sleep and the frame loop. Video starts with the
// window, which reports its failure; a missing audio device only silences the music.
#include "platform/system.h"
#include "platform/native/desktop_system.h"

#include <SDL.h>

void InitPlatform() {
    // SDL would turn SIGINT and SIGTERM into quit requests, which the program ignores; leave
    // the signals to end the process as usual.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    quietSoundProbe();
    SDL_Init(SDL_INIT_EVENTS);
    SDL_InitSubSystem(SDL_INIT_AUDIO);
}

int StillFrameRequest(int) { return -1; }

uint32_t ClockMs() { return SDL_GetTicks(); }

void SleepMs(uint32_t ms) { SDL_Delay(ms); }

void RunSteps(std::vector<std::function<void()>> steps) {
    for (const auto& step : steps) step();
}

// Flip paces the frames, so the loop itself only repeats.
void RunFrameLoop(std::function<bool()> frame) {
    while (frame()) {
    }
}

std::future<void> StartBeside(std::function<void()> work) { return std::async(std::launch::async, std::move(work)); }
