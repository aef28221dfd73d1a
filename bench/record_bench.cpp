// Recording throughput: frames per second of the video build writing its PNG files, headless,
// beside the bare cost of saving as many level-0 PNG files of the same size in a loop. The two
// take turns, a few rounds each, so both see the same machine.
//
//   bench_record <tivrel-intro-record>
#include "app/frame_file_name.h"
#include "bench/child_process.h"
#include "bench/stats.h"
#include "platform/pixmap.h"
#include "stage/screen.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

constexpr int rounds = 3;
// Frames measured per round; the first ones, written while the intro is still starting, are
// left out.
constexpr uint32_t measuredFrames = 200;
constexpr uint32_t skippedFrames = 10;
constexpr int pngLevel = 0;

namespace fs = std::filesystem;

fs::path freshDirectory(const char* name) {
    fs::path directory = fs::temp_directory_path() / ("tivrel-bench-" + std::to_string(getpid())) / name;
    fs::remove_all(directory);
    fs::create_directories(directory);
    return directory;
}

// Blocks until a file of that name is created in the watched directory; its time.
double waitForCreation(int watch, const std::string& name, pid_t writer) {
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        pollfd ready{.fd = watch, .events = POLLIN, .revents = 0};
        if (poll(&ready, 1, 1000) == 0) {
            if (childRunning(writer)) continue;
            std::fprintf(stderr, "bench: the video build ended before writing %s\n", name.c_str());
            std::exit(1);
        }
        ssize_t got = read(watch, buffer, sizeof buffer);
        if (got <= 0) {
            std::perror("bench: inotify");
            std::exit(1);
        }
        double ms = nowMs();
        for (char* cursor = buffer; cursor < buffer + got;) {
            auto* event = reinterpret_cast<inotify_event*>(cursor);
            if (event->len > 0 && name == event->name) return ms;
            cursor += sizeof(inotify_event) + event->len;
        }
    }
}

// Processor time used so far by all threads of a child process.
double childCpuMs(pid_t child) {
    std::ifstream stat("/proc/" + std::to_string(child) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the parenthesised command name, which may itself hold spaces.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int index = 3; fields >> field && index <= 15; ++index) {
        if (index >= 14) ticks += std::stod(field);  // utime and stime
    }
    return ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

struct perFrame {
    double ms = 0;
    double cpuMs = 0;
};

// Wall and processor milliseconds per frame of the video build. The writer saves frames one
// after another, so a frame's file is complete when the next one is created.
perFrame recordingPerFrame(const std::string& introRecord) {
    fs::path directory = freshDirectory("record-run");
    fs::create_directories(directory / "record");
    int watch = inotify_init();
    if (watch < 0 || inotify_add_watch(watch, (directory / "record").c_str(), IN_CREATE) < 0) {
        std::perror("bench: inotify");
        std::exit(1);
    }
    pid_t child = startHeadless(introRecord, {}, directory.string());
    double first = waitForCreation(watch, frameFileName(skippedFrames + 1), child);
    double firstCpu = childCpuMs(child);
    double last = waitForCreation(watch, frameFileName(skippedFrames + measuredFrames + 1), child);
    double lastCpu = childCpuMs(child);
    stopChild(child);
    close(watch);
    fs::remove_all(directory);
    return {(last - first) / measuredFrames, (lastCpu - firstCpu) / measuredFrames};
}

PixmapRef framePixmap() {
    auto pixmap = std::make_shared<Pixmap>(screenWidth, screenHeight);
    for (int y = 0; y < pixmap->height; ++y) {
        for (int x = 0; x < pixmap->width; ++x) {
            uint8_t* pixel = pixmap->at(x, y);
            pixel[0] = uint8_t(x);
            pixel[1] = uint8_t(y);
            pixel[2] = uint8_t(x ^ y);
            pixel[3] = 255;
        }
    }
    return pixmap;
}

perFrame barePngPerFrame(const PixmapRef& frame) {
    fs::path directory = freshDirectory("bare-png");
    double start = nowMs();
    double startCpu = processCpuMs();
    for (uint32_t n = 0; n < measuredFrames; ++n) {
        std::string error;
        if (!SavePixmapAsPng(frame, (directory / frameFileName(n)).string(), pngLevel, &error)) {
            std::fprintf(stderr, "bench: %s\n", error.c_str());
            std::exit(1);
        }
    }
    perFrame cost{(nowMs() - start) / measuredFrames, (processCpuMs() - startCpu) / measuredFrames};
    fs::remove_all(directory);
    return cost;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <tivrel-intro-record>\n", argv[0]);
        return 2;
    }
    const PixmapRef frame = framePixmap();
    std::vector<double> recording, bare, recordingCpu, bareCpu;
    for (int round = 0; round < rounds; ++round) {
        perFrame recorded = recordingPerFrame(argv[1]);
        perFrame written = barePngPerFrame(frame);
        recording.push_back(recorded.ms);
        recordingCpu.push_back(recorded.cpuMs);
        bare.push_back(written.ms);
        bareCpu.push_back(written.cpuMs);
    }
    fs::remove_all(fs::temp_directory_path() / ("tivrel-bench-" + std::to_string(getpid())));
    double recordMs = median(recording);
    double bareMs = median(bare);
    std::printf("recording: %u frames of %d x %d per round, median of %d rounds, taken in turn\n",
                measuredFrames, screenWidth, screenHeight, rounds);
    std::printf("  %-34s %7.2f ms a frame  %6.1f frames/s  processor %5.2f ms a frame\n",
                "video build writing PNG files", recordMs, 1000 / recordMs, median(recordingCpu));
    std::printf("  %-34s %7.2f ms a frame  %6.1f frames/s  processor %5.2f ms a frame\n",
                "bare level-0 PNG files in a loop", bareMs, 1000 / bareMs, median(bareCpu));
    std::printf("  recording / bare: %.2f (processor time %.2f)\n", recordMs / bareMs,
                median(recordingCpu) / median(bareCpu));
    return 0;
}
