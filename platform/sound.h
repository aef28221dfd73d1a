// Music playback: a sound is a whole Ogg Vorbis stream decoded into 16-bit PCM at load
// time; a voice plays it once on the audio output, beside the program's own thread.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

constexpr int SOUND_LOOP = 1;

struct Sound {
    std::vector<int16_t> samples;  // interleaved when channels > 1
    int rate = 0;
    int channels = 0;
    bool loop = false;
};
using SoundRef = std::shared_ptr<Sound>;

struct Voice;
using VoiceRef = std::shared_ptr<Voice>;

// Decodes a whole Ogg Vorbis stream, split across `threads` decoders that each seek to their
// share; the samples are identical for any thread count. nullptr when the bytes do not decode.
SoundRef DecodeVorbis(std::span<const uint8_t> bytes, int threads);

// Opens "incbin::" + name (or a file) and decodes it on every core.
SoundRef LoadSound(const std::string& url, int flags);
// Starts the sound at its first sample and returns at once. Without a usable audio device
// the sound plays silently.
VoiceRef PlaySound(const SoundRef& sound);
