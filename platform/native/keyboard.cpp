// Key presses counted per key code between queries. Requests to close the window are read
// and dropped: the program ends only on a key of its own choosing.
#include "platform/events.h"
#include "platform/system.h"

#include <SDL.h>

#include <map>

namespace {

std::map<int, int> keyHits;

}  // namespace

void pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_KEYDOWN) {
            // SDL's key codes for printable keys and Escape are their ASCII codes already.
            if (!event.key.repeat) ++keyHits[event.key.keysym.sym];
        } else if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                keyHits.clear();
            }
        }
    }
}

int KeyHitCount(int key) {
    pumpEvents();
    auto hit = keyHits.find(key);
    if (hit == keyHits.end()) return 0;
    int count = hit->second;
    keyHits.erase(hit);
    return count;
}
