/* Preloaded into the intro by tests/long_run.sh: counts the frames the intro presents and keeps
 * the running count in the file named by FRAME_COUNT_FILE, so the script can see from outside
 * that frames keep coming. Every call goes on to SDL unchanged. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

typedef struct SDL_Window SDL_Window;

void SDL_GL_SwapWindow(SDL_Window* window) {
    static void (*swap)(SDL_Window*);
    static unsigned long long frames;
    static int countFile = -1;
    if (!swap) {
        swap = (void (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
        const char* path = getenv("FRAME_COUNT_FILE");
        if (path) countFile = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    swap(window);
    ++frames;
    /* Fixed width, written in place: a reader never sees a count cut short. */
    if (countFile >= 0 && frames % 30 == 0) {
        char line[32];
        int length = snprintf(line, sizeof line, "%020llu\n", frames);
        if (pwrite(countFile, line, (size_t)length, 0) != length) countFile = -1;
    }
}
