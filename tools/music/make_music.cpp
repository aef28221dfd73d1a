// Renders the theme from its score, masters it to broadcast loudness, encodes it and checks
// what a player will decode: make_music <output.ogg>. Exits non-zero when a check fails.
#include "tools/music/loudness.h"
#include "tools/music/master_chain.h"
#include "tools/music/music_report.h"
#include "tools/music/render.h"
#include "tools/music/score.h"
#include "tools/music/tempo_map.h"
#include "tools/music/vorbis_writer.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace {

constexpr double targetLufs = -14.0;
// A little under the -1 dBTP the music promises.
constexpr double peakLimitDb = -1.2;

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_music <output.ogg>\n");
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    const std::vector<noteEvent> score = composeScore();
    const std::vector<float> mix = renderScore(score, musicLength);
    std::printf("rendered %zu events in %.1f s\n", score.size(), secondsSince(started));

    // The clipper and limiter shave a little loudness off whatever gain is set, so the gain
    // is found by measuring the mastered result a few times. The encoder then adds its own
    // overshoot to the peaks (1.5 dB and more on this material); when the decoded true peak
    // comes too close to the limit the ceiling goes down by the excess and the piece is
    // mastered again.
    masterSettings settings{0.0, 0.7, -3.0, 3.0, 80.0};
    std::vector<uint8_t> bytes;
    musicReport report;
    for (int round = 0; round < 3; ++round) {
        std::vector<float> mastered;
        for (int pass = 0; pass < 8; ++pass) {
            mastered = masterChain(mix, settings, sampleRate);
            const double lufs = integratedLoudness(mastered, sampleRate);
            std::printf("ceiling %.2f dBFS, gain %+.2f dB: %.2f LUFS\n", settings.ceilingDb,
                        settings.gainDb, lufs);
            if (std::abs(lufs - targetLufs) < 0.05) break;
            // Above the clipper's knee a decibel of gain buys less than a decibel of
            // loudness; overshooting the step a little converges in fewer passes.
            settings.gainDb += 1.3 * (targetLufs - lufs);
        }
        const auto encoding = std::chrono::steady_clock::now();
        bytes = encodeVorbis(mastered, sampleRate);
        std::printf("encoded in %.1f s\n", secondsSince(encoding));
        const auto checking = std::chrono::steady_clock::now();
        report = inspectMusic(bytes);
        std::printf("checked in %.1f s: decoded true peak %.2f dBTP\n", secondsSince(checking),
                    report.truePeakDb);
        if (report.truePeakDb <= peakLimitDb) break;
        settings.ceilingDb -= report.truePeakDb - peakLimitDb + 0.1;
    }

    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "make_music: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("wrote %s: %zu bytes after %.1f s\n", argv[1], bytes.size(), secondsSince(started));
    printReport(report);
    return report.failures.empty() ? 0 : 1;
}
