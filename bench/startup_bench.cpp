// Start-up, from the fork of a fresh process to its first Flip, split into the steps the intro
// takes; then the music decode on one thread beside the parallel decode that start-up uses.
// The start-up runs in child processes of this program that repeat the intro's own steps
// (the music decoding beside the window, logo and glyph steps) and report when each one
// ended on the clock all processes share.
#include "app/screen.h"
#include "app/intro.h"
#include "assets/assets.h"
#include "bench/child_process.h"
#include "bench/stats.h"
#include "platform/blobs.h"
#include "platform/graphics.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "text/scroll_text.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

constexpr int startups = 9;
constexpr int decodeRounds = 5;

constexpr std::array stepNames = {"process start to main", "platform start",           "window and context",
                                  "logo cutting",          "glyph cutting",            "rest of the music decode",
                                  "music start, first frame"};
using stepEnds = std::array<double, stepNames.size()>;

// What a start-up run reports: when each step ended, and how long the music decode took on
// its own threads beside the window, logo and glyph steps.
struct startupTimes {
    stepEnds ends{};
    double decodeMs = 0;
};

// The intro's start-up as the shipped program does it, with a reading of the clock after
// each step, printed as milliseconds since the parent forked, then the decode's own length.
int reportStartup(double forkMs) {
    stepEnds ends{};
    ends[0] = nowMs();
    registerAssets();
    InitPlatform();
    ends[1] = nowMs();
    double decodeMs = 0;
    std::future<SoundRef> decoding = std::async(std::launch::async, [&decodeMs] {
        double start = nowMs();
        SoundRef music = loadMusicAsset();
        decodeMs = nowMs() - start;
        return music;
    });
    OpenGraphics(screenWidth, screenHeight, 0, 60, 0);
    ends[2] = nowMs();
    Intro intro;
    intro.logo = buildLogoRows();
    ends[3] = nowMs();
    intro.glyphTable = buildGlyphTable();
    intro.scrollText = buildScrollText();
    ends[4] = nowMs();
    SoundRef music = decoding.get();
    ends[5] = nowMs();
    PlaySound(music);
    startTimeline(intro, ClockMs());
    runFrame(intro, ClockMs());
    Flip(-1);
    ends[6] = nowMs();
    for (double end : ends) std::printf("%.3f ", end - forkMs);
    std::printf("%.3f\n", decodeMs);
    return 0;
}

startupTimes runStartup(const char* self) {
    int output[2];
    if (pipe(output) != 0) std::exit(1);
    double forkMs = nowMs();
    pid_t child = startHeadless(self, {"--report", std::to_string(forkMs)}, ".", {}, output[1]);
    close(output[1]);
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = read(output[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(got));
    close(output[0]);
    startupTimes times;
    int status = waitChild(child);
    char* cursor = text.data();
    for (double& end : times.ends) end = std::strtod(cursor, &cursor);
    times.decodeMs = std::strtod(cursor, &cursor);
    if (status != 0 || times.ends.back() <= 0) {
        std::fprintf(stderr, "bench: the start-up run failed (exit code %d): %s\n", status, text.c_str());
        std::exit(1);
    }
    return times;
}

void startupBench(const char* self) {
    std::array<std::vector<double>, stepNames.size()> steps;
    std::vector<double> totals, decodes;
    for (int run = 0; run < startups; ++run) {
        startupTimes times = runStartup(self);
        for (size_t i = 0; i < times.ends.size(); ++i) {
            steps[i].push_back(times.ends[i] - (i ? times.ends[i - 1] : 0));
        }
        totals.push_back(times.ends.back());
        decodes.push_back(times.decodeMs);
    }
    std::printf("start-up to first Flip, headless, median of %d runs:\n", startups);
    for (size_t i = 0; i < steps.size(); ++i) {
        std::printf("  %-26s %8.1f ms\n", stepNames[i], median(steps[i]));
    }
    std::printf("  %-26s %8.1f ms  (fastest %.1f, slowest %.1f)\n", "total", median(totals), percentile(totals, 0),
                percentile(totals, 1));
    std::printf("  %-26s %8.1f ms  (on its own threads, from the platform start)\n", "music decode",
                median(decodes));
}

void decodeBench() {
    registerAssets();
    const std::string url = assetUrl(introAsset::music);
    std::vector<uint8_t> fileBytes;
    std::span<const uint8_t> bytes;
    if (!OpenUrl(url, fileBytes, bytes)) std::exit(1);
    std::vector<double> single, parallel;
    size_t samples = 0;
    for (int round = 0; round < decodeRounds; ++round) {
        double start = nowMs();
        SoundRef one = DecodeVorbis(bytes, 1);
        single.push_back(nowMs() - start);
        start = nowMs();
        SoundRef all = LoadSound(url, 0);
        parallel.push_back(nowMs() - start);
        if (!one || !all || one->samples != all->samples) {
            std::fprintf(stderr, "bench: the two decodes disagree\n");
            std::exit(1);
        }
        samples = all->samples.size();
    }
    std::printf("music decode, %zu KB of Vorbis to %.1f MB of PCM, median of %d, taken in turn:\n",
                bytes.size() / 1024, double(samples * sizeof(int16_t)) / (1024 * 1024), decodeRounds);
    std::printf("  %-26s %8.1f ms\n", "one thread", median(single));
    std::printf("  %-26s %8.1f ms  (%u threads)\n", "start-up's LoadSound", median(parallel),
                std::thread::hardware_concurrency());
    std::printf("  parallel / single: %.2f\n", median(parallel) / median(single));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--report") return reportStartup(std::atof(argv[2]));
    // The children run this very executable, wherever it was started from.
    startupBench("/proc/self/exe");
    decodeBench();
    return 0;
}
