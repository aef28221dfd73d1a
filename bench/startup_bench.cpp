// Start-up, from the fork of a fresh process to its first Flip, split into the steps the intro
// takes, side by side with a bare process that only opens the window and its context and
// presents one cleared frame; then the music decode on one thread beside the parallel decode
// that start-up uses. The start-ups run in child processes of this program: one runs the
// intro's own start-up (startIntro, then its first frame), which tells it as each step ends,
// and both report when each step ended on the clock all processes share, and the processor
// time they took on all their threads: the total that the machine's cores have to share out.
#include "app/intro.h"
#include "assets/assets.h"
#include "bench/child_process.h"
#include "bench/stats.h"
#include "platform/blobs.h"
#include "platform/graphics.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "stage/screen.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

constexpr int startups = 9;
constexpr int decodeRounds = 5;

constexpr std::array stepNames = {"process start to main", "platform start", "window and context",
                                  "logo cutting",          "glyph cutting",  "drawing warmed up",
                                  "rest of the music decode", "music start, first frame"};
constexpr std::array bareStepNames = {"process start to main", "platform start", "window and context",
                                      "first empty frame"};

// The intro's own start-up, with a reading of the clock as each step ends, printed as
// milliseconds since the parent forked, then the decode's own length (from the platform start,
// when its thread is started) and the processor time.
int reportStartup(double forkMs) {
    const double mainMs = nowMs();
    std::array<double, size_t(StartupStep::timelineStarted) + 1> told{};
    std::shared_ptr<Intro> intro;
    startIntro({}, [&told](StartupStep step) { told[size_t(step)] = nowMs(); },
               [&intro](std::shared_ptr<Intro> started) { intro = std::move(started); });
    runFrame(*intro, ClockMs());
    Flip(-1);
    const double firstFlipMs = nowMs();
    const double processor = processCpuMs();
    auto at = [&told](StartupStep step) { return told[size_t(step)]; };
    const std::array<double, stepNames.size()> ends = {
        mainMs, at(StartupStep::platformStarted), at(StartupStep::windowOpened), at(StartupStep::logoCut),
        at(StartupStep::glyphsCut), at(StartupStep::drawingWarmedUp), at(StartupStep::musicReady), firstFlipMs};
    for (double end : ends) std::printf("%.3f ", end - forkMs);
    std::printf("%.3f %.3f\n", at(StartupStep::musicDecoded) - at(StartupStep::platformStarted), processor);
    return 0;
}

// The least a windowed program does before its first frame: the window, its context and one
// cleared frame presented at once; then the processor time.
int reportBare(double forkMs) {
    std::array<double, bareStepNames.size()> ends{};
    ends[0] = nowMs();
    InitPlatform();
    ends[1] = nowMs();
    OpenGraphics(screenWidth, screenHeight, 0, 60, 0);
    ends[2] = nowMs();
    Cls();
    Flip(0);
    ends[3] = nowMs();
    const double processor = processCpuMs();
    for (double end : ends) std::printf("%.3f ", end - forkMs);
    std::printf("%.3f\n", processor);
    return 0;
}

// Runs this executable in one of the reporting modes and returns the numbers it printed.
std::vector<double> runReporting(const char* self, const char* mode, size_t count) {
    int output[2];
    if (pipe(output) != 0) std::exit(1);
    double forkMs = nowMs();
    pid_t child = startHeadless(self, {mode, std::to_string(forkMs)}, ".", {}, output[1]);
    close(output[1]);
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = read(output[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(got));
    close(output[0]);
    int status = waitChild(child);
    std::vector<double> numbers(count);
    char* cursor = text.data();
    for (double& number : numbers) number = std::strtod(cursor, &cursor);
    if (status != 0 || numbers.back() <= 0) {
        std::fprintf(stderr, "bench: the %s run failed (exit code %d): %s\n", mode, status, text.c_str());
        std::exit(1);
    }
    return numbers;
}

// The medians of each step's length, the steps ending at the given times.
template <size_t steps>
void printSteps(const std::array<const char*, steps>& names, const std::vector<std::vector<double>>& runs) {
    for (size_t i = 0; i < steps; ++i) {
        std::vector<double> lengths;
        for (const auto& ends : runs) lengths.push_back(ends[i] - (i ? ends[i - 1] : 0));
        std::printf("    %-26s %8.1f ms\n", names[i], median(lengths));
    }
}

std::vector<double> column(const std::vector<std::vector<double>>& runs, size_t index) {
    std::vector<double> values;
    for (const auto& run : runs) values.push_back(run[index]);
    return values;
}

void startupBench(const char* self) {
    std::vector<std::vector<double>> intro, bare;
    for (int run = 0; run < startups; ++run) {
        bare.push_back(runReporting(self, "--bare", bareStepNames.size() + 1));
        intro.push_back(runReporting(self, "--report", stepNames.size() + 2));
    }
    std::printf("start-up to the first Flip, headless, medians of %d runs of each, taken in turn:\n", startups);
    std::printf("  the intro:\n");
    printSteps(stepNames, intro);
    std::vector<double> introTotals = column(intro, stepNames.size() - 1);
    std::vector<double> bareTotals = column(bare, bareStepNames.size() - 1);
    std::printf("    %-26s %8.1f ms  (fastest %.1f, slowest %.1f)\n", "total", median(introTotals),
                percentile(introTotals, 0), percentile(introTotals, 1));
    std::printf("    %-26s %8.1f ms  (on its own threads, from the platform start)\n", "music decode",
                median(column(intro, stepNames.size())));
    std::printf("  a bare window and context:\n");
    printSteps(bareStepNames, bare);
    std::printf("    %-26s %8.1f ms  (fastest %.1f, slowest %.1f)\n", "total", median(bareTotals),
                percentile(bareTotals, 0), percentile(bareTotals, 1));
    std::printf("  intro / bare: %.2f\n", median(introTotals) / median(bareTotals));
    // However well the threads share the cores, the first frame cannot come sooner than the
    // processor time spread evenly over all of them.
    const double introProcessor = median(column(intro, stepNames.size() + 1));
    const double bareProcessor = median(column(bare, bareStepNames.size()));
    const unsigned cores = std::thread::hardware_concurrency();
    std::printf("  processor time to the first Flip, all threads: the intro %.1f ms, bare %.1f ms;\n",
                introProcessor, bareProcessor);
    std::printf("  spread over %u cores the intro's is at least %.1f ms, %.2f times the bare total\n", cores,
                introProcessor / cores, introProcessor / cores / median(bareTotals));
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
    if (argc == 3 && std::string(argv[1]) == "--bare") return reportBare(std::atof(argv[2]));
    // The children run this very executable, wherever it was started from.
    startupBench("/proc/self/exe");
    decodeBench();
    return 0;
}
