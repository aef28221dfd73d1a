// The audio output's mixer. Every playing voice adds its sound to the output block at full
// volume and centred (a mono sound feeds both channels alike, a wider one its first two),
// stepping through the sound at its own rate converted to the output's with linear
// interpolation; at equal rates every sample comes out unchanged. The output calls it from
// its own thread with the voice list locked; tests call it directly. A voice's sound has at
// least one sample, a rate and a channel.
#pragma once

#include "platform/sound.h"

#include <atomic>
#include <span>
#include <utility>
#include <vector>

constexpr int mixerChannels = 2;

struct Voice {
    explicit Voice(SoundRef playing) : sound(std::move(playing)) {}

    const SoundRef sound;
    uint64_t position = 0;  // in sample frames of the sound, 32.32 fixed point
    std::atomic<bool> finished = false;
};

// Overwrites `out` (interleaved left, right) with the sum of the voices at `outputRate`, then
// marks the voices that have played their last sample finished and drops them from the list.
void MixVoices(std::vector<VoiceRef>& voices, std::span<int16_t> out, int outputRate);
