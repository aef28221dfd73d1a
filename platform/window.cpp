// Opens the window through SDL. With no display SDL quietly picks its offscreen driver,
// which would run the intro invisibly; that counts as having no display unless the
// environment asked for the driver by name, as the headless tests do.
#include "platform/window.h"

#include <SDL.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

SDL_Window* window = nullptr;

[[noreturn]] void fail(const std::string& reason) {
    std::fprintf(stderr, "Tivrel: cannot open the window: %s\n", reason.c_str());
    std::exit(1);
}

bool askedFor(const std::string& driver) {
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    if (!wanted) return false;
    std::string list = wanted;
    for (char& c : list) c = char(std::tolower(static_cast<unsigned char>(c)));
    return list.find(driver) != std::string::npos;
}

}  // namespace

void openWindow(int width, int height) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        fail(std::string("no display (") + SDL_GetError() + ")");
    }
    std::string driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !askedFor(driver)) {
        fail("no display (only SDL's " + driver + " video driver is available)");
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window = SDL_CreateWindow("Tivrel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_OPENGL);
    if (!window) fail(std::string("no window (") + SDL_GetError() + ")");
    if (!SDL_GL_CreateContext(window)) fail(std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")");
    // Under Xvfb this reports failure although the interval is 0 already; either way frames
    // are paced by the frame timer, not by the display.
    SDL_GL_SetSwapInterval(0);
}

void swapWindow() { SDL_GL_SwapWindow(window); }
