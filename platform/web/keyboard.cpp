// Key presses counted per key code between queries, from the browser's key events on the
// window. Key repeat does not count, and the counts are cleared when the page gains or loses
// focus, as the native window's are.
#include "platform/events.h"
#include "platform/system.h"
#include "platform/web/page.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstring>
#include <map>

namespace {

std::map<int, int> keyHits;

// Escape by its code, printable keys by their character; other keys are not counted.
int keyCode(const EmscriptenKeyboardEvent& event) {
    if (std::strcmp(event.key, "Escape") == 0) return KEY_ESCAPE;
    if (std::strlen(event.key) == 1) return static_cast<unsigned char>(event.key[0]);
    return 0;
}

EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* event, void*) {
    int code = keyCode(*event);
    if (code != 0 && !event->repeat) ++keyHits[code];
    // The page keeps its own keys (full screen): never take the event from it.
    return EM_FALSE;
}

EM_BOOL onFocusChange(int, const EmscriptenFocusEvent*, void*) {
    keyHits.clear();
    return EM_FALSE;
}

}  // namespace

void listenToKeys() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, onKeyDown);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, onFocusChange);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, onFocusChange);
}

void forgetKeyHits() { keyHits.clear(); }

// The page's Stop button, and the viewer's Escape that the browser keeps for itself to leave
// full screen: both stop the intro as the key does.
extern "C" EMSCRIPTEN_KEEPALIVE void pressEscape() { ++keyHits[KEY_ESCAPE]; }

void stopListening() { emscripten_html5_remove_all_event_listeners(); }

// The browser delivers events between frames, not on request.
void pumpEvents() {}

int KeyHitCount(int key) {
    auto hit = keyHits.find(key);
    if (hit == keyHits.end()) return 0;
    int count = hit->second;
    keyHits.erase(hit);
    return count;
}
