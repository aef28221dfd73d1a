// Linux under SDL: ALSA's own reports, glibc's heap, the X11 and Wayland displays.
#include "platform/native/desktop_system.h"
#include "platform/system.h"

#include <alsa/asoundlib.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

void ignoreAlsaReport(const char*, int, const char*, int, const char*, ...) {}

// A pipe of 1 MiB (the most a process may ask for without privileges) wakes the reader a few
// times a frame rather than forty.
constexpr int framePipeBytes = 1 << 20;

}  // namespace

// On a machine without a sound card ALSA writes eight lines to stderr while SDL probes it (SDL
// loads the same library, so its reports come here); the audio output says in one line of its
// own that the intro runs without sound.
void quietSoundProbe() { snd_lib_error_set_handler(ignoreAlsaReport); }

// A software OpenGL allocates and frees megabytes of working memory for every batch; handed
// back to the system each time, those pages fault in again on the next frame and cost more
// than the drawing. Keep freed memory in the heap for reuse.
void keepFreedMemory() {
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
}

// Left to itself, SDL with no display quietly picks its offscreen driver, which would run the
// intro invisibly (and probing for Wayland prints noise of its own). So SDL may try only the
// desktop drivers whose display the environment names.
std::string desktopVideoDrivers() {
    std::string drivers;
    if (std::getenv("DISPLAY")) drivers = "x11";
    if (std::getenv("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    return drivers;
}

void reportFailure(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

// Zeroing a fresh buffer faults it in 4 KB at a time; where the kernel grants huge pages on
// request, it faults them in 2 MB at a time instead.
void preferHugePages(const void* data, size_t bytes) {
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + page - 1) & ~(page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(page - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

// Anything but a pipe refuses the size, which costs nothing.
void PrepareFrameStream(int fd) { fcntl(fd, F_SETPIPE_SZ, framePipeBytes); }
