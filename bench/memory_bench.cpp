// Resident memory of the intro over a whole fixed-clock run and ten minutes more on its final
// frame. The real executable runs headless with a preloaded frame counter, so the benchmark
// knows when the timeline is over, while /proc/PID/status is sampled every half second: the
// figures are the program's own, drivers and all.
//
//   bench_memory <tivrel-intro-custom> <frame counter module>
#include "bench/child_process.h"
#include "bench/stats.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

// The timeline ends in frame 11,498 and the logo has come to rest two frames later.
constexpr long runOverFrame = 11520;
constexpr double afterSeconds = 600;
constexpr double runLimitSeconds = 900;
constexpr double printEverySeconds = 10;

struct memoryReading {
    double seconds = 0;
    long frames = 0;
    long rssKb = 0;  // VmRSS: resident now
    long hwmKb = 0;  // VmHWM: the most ever resident
};

// False once the process has gone.
bool readMemory(pid_t pid, memoryReading& reading) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    bool found = false;
    while (std::getline(status, line)) {
        if (line.starts_with("VmRSS:")) {
            reading.rssKb = std::stol(line.substr(6));
            found = true;
        }
        if (line.starts_with("VmHWM:")) reading.hwmKb = std::stol(line.substr(6));
    }
    return found;
}

// The counter rewrites one fixed-width line in place every 30 frames.
long framesPresented(const std::filesystem::path& countFile) {
    std::ifstream count(countFile);
    long frames = 0;
    count >> frames;
    return frames;
}

double mb(long kb) { return double(kb) / 1024.0; }

void printReading(const memoryReading& reading, const memoryReading& previous) {
    double fps = double(reading.frames - previous.frames) / (reading.seconds - previous.seconds);
    std::printf("  %8.0f %8ld %8.0f %10.1f %10.1f\n", reading.seconds, reading.frames, fps, mb(reading.rssKb),
                mb(reading.hwmKb));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <tivrel-intro-custom> <frame counter module>\n", argv[0]);
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path directory = fs::temp_directory_path() / ("tivrel-bench-memory-" + std::to_string(getpid()));
    fs::create_directories(directory);
    const fs::path countFile = directory / "frames";
    std::ofstream(countFile) << 0 << '\n';

    std::printf("memory: fixed-clock intro, headless, unpaced; the run, then %.0f s on its final frame\n",
                afterSeconds);
    std::printf("  %8s %8s %8s %10s %10s\n", "time s", "frames", "fps", "VmRSS MB", "VmHWM MB");
    const double startMs = nowMs();
    pid_t child = startHeadless(argv[1], {}, directory.string(),
                                {"LD_PRELOAD=" + fs::absolute(argv[2]).string(), "FRAME_COUNT_FILE=" + countFile.string()});
    memoryReading reading, printed, runOver;
    bool over = false;
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        reading.seconds = (nowMs() - startMs) / 1000.0;
        reading.frames = framesPresented(countFile);
        if (!readMemory(child, reading)) {
            std::printf("memory: the intro ended after %.0f s (exit code %d)\n", reading.seconds, waitChild(child));
            return 1;
        }
        if (!over && reading.frames >= runOverFrame) {
            runOver = reading;
            over = true;
            printReading(reading, printed);
            printed = reading;
            std::printf("  the timeline is over\n");
        }
        if (!over && reading.seconds > runLimitSeconds) {
            std::printf("memory: the timeline was not over after %.0f s\n", runLimitSeconds);
            stopChild(child);
            return 1;
        }
        bool done = over && reading.seconds - runOver.seconds >= afterSeconds;
        if (done || reading.seconds - printed.seconds >= printEverySeconds) {
            printReading(reading, printed);
            printed = reading;
        }
        if (done) break;
    }
    stopChild(child);
    fs::remove_all(directory);
    std::printf("memory: peak over the run %.1f MB (VmHWM when the timeline was over, after %.0f s)\n",
                mb(runOver.hwmKb), runOver.seconds);
    std::printf("memory: resident then %.1f MB, %.0f s later %.1f MB (%+.1f MB); peak by then %.1f MB\n",
                mb(runOver.rssKb), reading.seconds - runOver.seconds, mb(reading.rssKb),
                mb(reading.rssKb - runOver.rssKb), mb(reading.hwmKb));
    return 0;
}
