// The audio output: one SDL device, opened when the first voice starts, whose callback mixes
// every started voice (sound_mixer.h). Without a usable device it falls back to SDL's silent
// dummy driver, and failing that to no output at all; either way the program runs on.
#include "platform/sound.h"
#include "platform/sound_mixer.h"

#include <SDL.h>

#include <cstdio>

namespace {

// About 23 ms at 44100 Hz: the sound starts within one such block of PlaySound returning, so
// the picture and the music start together.
constexpr Uint16 outputFrames = 1024;

struct AudioOutput {
    bool opened = false;
    SDL_AudioDeviceID device = 0;
    int rate = 0;
    std::vector<VoiceRef> voices;  // guarded by the device lock
};

// Never destroyed: SDL's audio thread may still be mixing while the process exits.
AudioOutput& output = *new AudioOutput;

void mixOutput(void*, Uint8* stream, int length) {
    MixVoices(output.voices, {reinterpret_cast<int16_t*>(stream), static_cast<size_t>(length) / sizeof(int16_t)},
              output.rate);
}

bool openDevice(int rate) {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = mixerChannels;
    wanted.samples = outputFrames;
    wanted.callback = mixOutput;
    // No changes allowed: SDL converts to whatever the hardware wants, so the mixer always
    // sees the format it writes.
    output.device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    return output.device != 0;
}

// The first sound's rate becomes the output's, so the music itself is never resampled here.
void openOutput(int rate) {
    output.opened = true;
    output.rate = rate;
    if (openDevice(rate)) return;
    std::fprintf(stderr, "Tivrel: no audio output (%s): the intro runs without sound\n", SDL_GetError());
    // The override outranks an SDL_AUDIODRIVER variable, which is what may have failed.
    while (SDL_WasInit(SDL_INIT_AUDIO) != 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (!openDevice(rate)) output.device = 0;
}

bool playable(const SoundRef& sound) {
    return sound && sound->rate > 0 && sound->channels > 0 && sound->samples.size() >= static_cast<size_t>(sound->channels);
}

}  // namespace

VoiceRef PlaySound(const SoundRef& sound) {
    auto voice = std::make_shared<Voice>(sound);
    if (playable(sound) && !output.opened) openOutput(sound->rate);
    // Nothing to play, or nowhere to play it: the voice is over before it starts.
    if (!playable(sound) || output.device == 0) {
        voice->finished = true;
        return voice;
    }
    SDL_LockAudioDevice(output.device);
    output.voices.push_back(voice);
    SDL_UnlockAudioDevice(output.device);
    SDL_PauseAudioDevice(output.device, 0);
    return voice;
}
