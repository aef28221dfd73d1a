// Opens the window through SDL and looks up the OpenGL functions the drawing layer calls.
// Unless the environment names a video driver, as the headless tests do, SDL may try only the
// desktop drivers of the system's own display.
#include "platform/window.h"
#include "platform/drawing/gl_api.h"
#include "platform/native/desktop_system.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#define INTRO_DEFINE_GL_FUNCTION(type, name) type glFunctions::name = nullptr;
INTRO_GL_FUNCTIONS(INTRO_DEFINE_GL_FUNCTION)
#undef INTRO_DEFINE_GL_FUNCTION

namespace {

SDL_Window* window = nullptr;
int windowWidth = 0;
int windowHeight = 0;

[[noreturn]] void fail(const std::string& reason) {
    reportFailure("Tivrel: cannot open the window: " + reason);
    // The music is decoding on other threads: leave without destroying what they still read.
    std::_Exit(1);
}

// The first function the context lacks, or nullptr when it has them all.
const char* loadGlFunctions() {
#define INTRO_LOAD_GL_FUNCTION(type, name)                                        \
    glFunctions::name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name)); \
    if (!glFunctions::name) return #name;
    INTRO_GL_FUNCTIONS(INTRO_LOAD_GL_FUNCTION)
#undef INTRO_LOAD_GL_FUNCTION
    return nullptr;
}

}  // namespace

void openWindow(int width, int height) {
    keepFreedMemory();
    if (!std::getenv("SDL_VIDEODRIVER")) {
        std::string drivers = desktopVideoDrivers();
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
    if (const char* missing = loadGlFunctions()) fail(std::string("the OpenGL context lacks ") + missing);
    // Under Xvfb this reports failure although the interval is 0 already; either way frames
    // are paced by the frame timer, not by the display.
    SDL_GL_SetSwapInterval(0);
}

void windowPixelSize(int& width, int& height) {
    width = windowWidth;
    height = windowHeight;
}

void swapWindow() { SDL_GL_SwapWindow(window); }
