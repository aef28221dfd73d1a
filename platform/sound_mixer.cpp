// Sums the playing voices into one stereo block of the audio output; see sound_mixer.h.
#include "platform/sound_mixer.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int fractionBits = 32;
constexpr uint64_t fractionMask = (uint64_t{1} << fractionBits) - 1;

int32_t interpolate(int32_t from, int32_t to, uint64_t fraction) {
    return from + static_cast<int32_t>(((to - from) * static_cast<int64_t>(fraction)) >> fractionBits);
}

// Adds one voice to the block; true once it has played its last sample.
bool mixVoice(Voice& voice, std::span<int32_t> sums, int outputRate) {
    const Sound& sound = *voice.sound;
    const size_t channels = static_cast<size_t>(sound.channels);
    const uint64_t frames = sound.samples.size() / channels;
    const uint64_t end = frames << fractionBits;
    const uint64_t step = (static_cast<uint64_t>(sound.rate) << fractionBits) / static_cast<uint64_t>(outputRate);
    for (size_t out = 0; out < sums.size(); out += mixerChannels) {
        if (voice.position >= end) {
            if (!sound.loop) return true;
            voice.position %= end;
        }
        const uint64_t index = voice.position >> fractionBits;
        const uint64_t next = index + 1 < frames ? index + 1 : sound.loop ? 0 : index;
        const uint64_t fraction = voice.position & fractionMask;
        const int16_t* here = &sound.samples[index * channels];
        const int16_t* there = &sound.samples[next * channels];
        const int32_t left = interpolate(here[0], there[0], fraction);
        const int32_t right = channels > 1 ? interpolate(here[1], there[1], fraction) : left;
        sums[out] += left;
        sums[out + 1] += right;
        voice.position += step;
    }
    return !sound.loop && voice.position >= end;
}

}  // namespace

void MixVoices(std::vector<VoiceRef>& voices, std::span<int16_t> out, int outputRate) {
    std::vector<int32_t> sums(out.size() - out.size() % mixerChannels, 0);
    std::erase_if(voices, [&](const VoiceRef& voice) {
        if (!mixVoice(*voice, sums, outputRate)) return false;
        voice->finished = true;
        return true;
    });
    std::fill(out.begin(), out.end(), 0);
    std::transform(sums.begin(), sums.end(), out.begin(), [](int32_t sum) {
        return static_cast<int16_t>(std::clamp<int32_t>(sum, std::numeric_limits<int16_t>::min(),
                                                         std::numeric_limits<int16_t>::max()));
    });
}
