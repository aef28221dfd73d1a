/* Preloaded into the intro by the start-up test: the intro stops itself (SIGSTOP) the moment
 * its window is open, so that the test can press a key with the rest of start-up still ahead
 * however fast the machine is, and then lets it go on (SIGCONT). The call goes on to SDL. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>

typedef struct SDL_Window SDL_Window;

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, unsigned flags) {
    SDL_Window* (*create)(const char*, int, int, int, int, unsigned) =
        (SDL_Window * (*)(const char*, int, int, int, int, unsigned)) dlsym(RTLD_NEXT, "SDL_CreateWindow");
    SDL_Window* window = create(title, x, y, w, h, flags);
    raise(SIGSTOP);
    return window;
}
