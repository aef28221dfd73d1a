// Opens the window through SDL. Left to itself, SDL with no display quietly picks its
// offscreen driver, which would run the intro invisibly (and probing for Wayland prints
// noise of its own). So unless the environment names a driver, as the headless tests do,
// SDL may try only the desktop drivers whose display the environment names.
#include "platform/window.h"

#include <SDL.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

SDL_Window* window = nullptr;
int windowWidth = 0;
int windowHeight = 0;

[[noreturn]] void fail(const std::string& reason) {
    std::fprintf(stderr, "Tivrel: cannot open the window: %s\n", reason.c_str());
    // The music is decoding on other threads: leave without destroying what they still read.
    std::_Exit(1);
}

// The desktop video drivers the environment points at, as a list for SDL's hint.
std::string desktopDrivers() {
    std::string drivers;
    if (std::getenv("DISPLAY")) drivers = "x11";
    if (std::getenv("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    return drivers;
}

}  // namespace

void openWindow(int width, int height) {
    // A software OpenGL allocates and frees megabytes of working memory for every batch;
    // handed back to the system each time, those pages fault in again on the next frame and
    // cost more than the drawing. Keep freed memory in the heap for reuse.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    if (!std::getenv("SDL_VIDEODRIVER")) {
        std::string drivers = desktopDrivers();
        if (drivers.empty()) fail("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail(std::string("no display (") + SDL_GetError() + ")");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window = SDL_CreateWindow("Tivrel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_OPENGL);
    if (!window) fail(std::string("no window (") + SDL_GetError() + ")");
    windowWidth = width;
    windowHeight = height;
    if (!SDL_GL_CreateContext(window)) fail(std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")");
    // Under Xvfb this reports failure although the interval is 0 already; either way frames
    // are paced by the frame timer, not by the display.
    SDL_GL_SetSwapInterval(0);
}

void windowPixelSize(int& width, int& height) {
    width = windowWidth;
    height = windowHeight;
}

void swapWindow() { SDL_GL_SwapWindow(window); }
