// Resident memory of the intro over a whole fixed-clock run and a long stay on its final
// frame. The real executable runs headless while /proc/PID/status is sampled once a second, so
// the figures are the program's own, drivers and all.
//
//   bench_memory <tivrel-intro-custom> [run seconds] [seconds after the run]
#include "bench/child_process.h"
#include "bench/stats.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

// The fixed clock steps 20 ms a frame and frames are paced at 60 Hz: 229,952 ms of timeline
// are 11,498 frames, 192 s of wall time. Ten seconds more cover start-up and a slow machine.
constexpr double defaultRunSeconds = 11498.0 / 60.0 + 10.0;
constexpr double defaultAfterSeconds = 600.0;

struct memoryReading {
    long rssKb = 0;  // VmRSS: resident now
    long hwmKb = 0;  // VmHWM: the most ever resident
};

// False once the process has gone.
bool readMemory(pid_t pid, memoryReading& reading) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    if (!status) return false;
    std::string line;
    bool found = false;
    while (std::getline(status, line)) {
        if (line.starts_with("VmRSS:")) reading.rssKb = std::stol(line.substr(6)), found = true;
        if (line.starts_with("VmHWM:")) reading.hwmKb = std::stol(line.substr(6));
    }
    return found;
}

double mb(long kb) { return double(kb) / 1024.0; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <tivrel-intro-custom> [run seconds] [seconds after the run]\n", argv[0]);
        return 2;
    }
    const double runSeconds = argc > 2 ? std::atof(argv[2]) : defaultRunSeconds;
    const double afterSeconds = argc > 3 ? std::atof(argv[3]) : defaultAfterSeconds;
    const double totalSeconds = runSeconds + afterSeconds;

    std::printf("memory: %s, fixed clock, headless; sampled every second for %.0f s + %.0f s\n", argv[1],
                runSeconds, afterSeconds);
    std::printf("  %8s %10s %10s\n", "time s", "VmRSS MB", "VmHWM MB");
    const double startMs = nowMs();
    pid_t child = startHeadless(argv[1], {}, ".");
    memoryReading reading, atEnd;
    bool endTaken = false;
    double lastPrinted = -1e9;
    for (;;) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        double seconds = (nowMs() - startMs) / 1000.0;
        if (!readMemory(child, reading)) {
            std::printf("memory: the intro ended after %.0f s (exit code %d)\n", seconds, waitChild(child));
            return 1;
        }
        if (!endTaken && seconds >= runSeconds) {
            atEnd = reading;
            endTaken = true;
        }
        if (seconds - lastPrinted >= 15 || seconds >= totalSeconds) {
            std::printf("  %8.0f %10.1f %10.1f\n", seconds, mb(reading.rssKb), mb(reading.hwmKb));
            std::fflush(stdout);
            lastPrinted = seconds;
        }
        if (seconds >= totalSeconds) break;
    }
    stopChild(child);
    std::printf("memory: peak over the run %.1f MB (VmHWM at %.0f s)\n", mb(atEnd.hwmKb), runSeconds);
    std::printf("memory: resident at the end of the run %.1f MB, %.0f s later %.1f MB (%+.1f MB); peak then %.1f MB\n",
                mb(atEnd.rssKb), afterSeconds, mb(reading.rssKb), mb(reading.rssKb - atEnd.rssKb), mb(reading.hwmKb));
    return 0;
}
