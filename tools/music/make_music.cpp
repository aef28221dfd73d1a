// Renders the theme and writes it as an Ogg Vorbis file: make_music <output.ogg>
#include "tools/music/synth_voice.h"
#include "tools/music/tempo_map.h"
#include "tools/music/vorbis_writer.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_music <output.ogg>\n");
        return 2;
    }
    std::vector<float> mix(size_t(musicLength), 0.0f);
    const instrument pad{waveform::saw, 3, 12.0, 0.5, {400, 600, 0.7, 1200}, {400, 600, 0.5, 1200}, 600, 2.0, 0.8, 0.2, 0};
    noiseSource random(7);
    const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};
    for (int bar = 0; rowSample(bar * 16) < musicLength; ++bar) {
        const int64_t from = rowSample(bar * 16), to = std::min<int64_t>(rowSample(bar * 16 + 16), musicLength);
        for (int n = 0; n < 3; ++n) {
            synthVoice v;
            v.noteOn(pad, noteHz(chords[bar % 4][n]), 1.0, random, sampleRate);
            for (int64_t s = from; s < musicLength && (s < to || v.active()); ++s) {
                if (s == to - 2000) v.noteOff();
                mix[size_t(s)] += float(v.next());
            }
        }
    }
    const std::vector<uint8_t> bytes = encodeVorbis(mix, sampleRate);
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return out ? 0 : 1;
}
