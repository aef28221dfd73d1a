// Writes the intro's music as a 16-bit PCM WAV file: the embedded Ogg Vorbis stream decoded by
// the intro's own decoder, so a video gets exactly the samples the intro plays (other Vorbis
// decoders may round a sample differently).
//
//   music_wav FILE
#include "assets/assets.h"
#include "platform/sound.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

static_assert(std::endian::native == std::endian::little, "WAV is little-endian, like the samples in memory");

template <typename T>
void put(std::ofstream& out, T value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

void writeWav(std::ofstream& out, const Sound& sound) {
    const uint32_t dataBytes = uint32_t(sound.samples.size() * sizeof(int16_t));
    const uint16_t blockAlign = uint16_t(sound.channels * sizeof(int16_t));
    out.write("RIFF", 4);
    put<uint32_t>(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put<uint32_t>(out, 16);
    put<uint16_t>(out, 1);  // integer PCM
    put<uint16_t>(out, uint16_t(sound.channels));
    put<uint32_t>(out, uint32_t(sound.rate));
    put<uint32_t>(out, uint32_t(sound.rate) * blockAlign);
    put<uint16_t>(out, blockAlign);
    put<uint16_t>(out, 16);
    out.write("data", 4);
    put<uint32_t>(out, dataBytes);
    out.write(reinterpret_cast<const char*>(sound.samples.data()), std::streamsize(dataBytes));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: music_wav FILE\n");
        return 2;
    }
    registerAssets();
    const SoundRef music = loadMusicAsset();
    std::ofstream out(argv[1], std::ios::binary);
    if (out) writeWav(out, *music);
    out.close();
    if (!out) {
        std::fprintf(stderr, "music_wav: cannot write %s: %s\n", argv[1], std::strerror(errno));
        return 1;
    }
    return 0;
}
