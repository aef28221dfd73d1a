// Recording throughput: frames per second of the video build writing its PNG files, headless,
// beside the bare cost of saving as many level-0 PNG files of the same size in a loop. The two
// take turns, a few rounds each, so both see the same machine.
//
//   bench_record <tivrel-intro-record>
#include "app/frame_file_name.h"
#include "bench/child_process.h"
#include "bench/stats.h"
#include "platform/pixmap.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

// Milliseconds per frame of the video build. The writer saves frames one after another, so a
// frame's file is complete when the next one is created.
double recordingMsPerFrame(const std::string& introRecord) {
    fs::path directory = freshDirectory("record-run");
    fs::create_directories(directory / "record");
    int watch = inotify_init();
    if (watch < 0 || inotify_add_watch(watch, (directory / "record").c_str(), IN_CREATE) < 0) {
        std::perror("bench: inotify");
        std::exit(1);
    }
    pid_t child = startHeadless(introRecord, {}, directory.string());
    double first = waitForCreation(watch, frameFileName(skippedFrames + 1), child);
    double last = waitForCreation(watch, frameFileName(skippedFrames + measuredFrames + 1), child);
    stopChild(child);
    close(watch);
    fs::remove_all(directory);
    return (last - first) / measuredFrames;
}

PixmapRef framePixmap() {
    auto pixmap = std::make_shared<Pixmap>(1024, 576);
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

double barePngMsPerFrame(const PixmapRef& frame) {
    fs::path directory = freshDirectory("bare-png");
    double start = nowMs();
    for (uint32_t n = 0; n < measuredFrames; ++n) {
        std::string error;
        if (!SavePixmapAsPng(frame, (directory / frameFileName(n)).string(), pngLevel, &error)) {
            std::fprintf(stderr, "bench: %s\n", error.c_str());
            std::exit(1);
        }
    }
    double ms = (nowMs() - start) / measuredFrames;
    fs::remove_all(directory);
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <tivrel-intro-record>\n", argv[0]);
        return 2;
    }
    const PixmapRef frame = framePixmap();
    std::vector<double> recording, bare;
    for (int round = 0; round < rounds; ++round) {
        recording.push_back(recordingMsPerFrame(argv[1]));
        bare.push_back(barePngMsPerFrame(frame));
    }
    fs::remove_all(fs::temp_directory_path() / ("tivrel-bench-" + std::to_string(getpid())));
    double recordMs = median(recording);
    double bareMs = median(bare);
    std::printf("recording: %u frames of 1024 x 576 per round, median of %d rounds, taken in turn\n",
                measuredFrames, rounds);
    std::printf("  %-34s %7.2f ms a frame  %6.1f frames/s\n", "video build writing PNG files", recordMs,
                1000 / recordMs);
    std::printf("  %-34s %7.2f ms a frame  %6.1f frames/s\n", "bare level-0 PNG files in a loop", bareMs,
                1000 / bareMs);
    std::printf("  recording / bare: %.2f\n", recordMs / bareMs);
    return 0;
}
