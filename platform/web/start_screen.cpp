// The start screen: browsers play no sound before the viewer acts, so the page first asks
// for a tap, a click or a key, white on black in the built-in font like the countdown and the
// credits. It leaves the drawing state as it found it, so the intro's first frame finds what
// start-up left. It is drawn only when what it shows changes, so that the renderer is idle
// when the viewer acts and the intro's first frame goes through without waiting behind
// copies of it.
#include "platform/builtin_font.h"
#include "platform/graphics.h"
#include "platform/web/page.h"
#include "stage/screen.h"

#include <emscripten/emscripten.h>

#include <optional>
#include <string_view>

namespace {

// Centred across the screen at the given scale.
void drawCentred(std::string_view text, float scale, float y) {
    SetScale(scale, scale);
    DrawText(text, (float(screenWidth) - float(text.size()) * builtinFontWidth * scale) / 2, y);
}

}  // namespace

void drawStartScreen(double pageTimeMs) {
    // The prompt blinks twice a second; once the viewer has acted, the intro may still wait
    // for the browser to finish decoding the music.
    enum class shows { prompt, blank, loadingMusic };
    static std::optional<shows> shown;
    const shows now = viewerHasStarted() ? shows::loadingMusic
                      : int(pageTimeMs / 500) % 2 == 0 ? shows::prompt : shows::blank;
    if (now == shown) return;
    shown = now;
    SaveDrawingState();
    Cls();
    SetBlend(BLEND_ALPHA);
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetRotation(0);
    drawCentred("TIVREL", 8, 130);
    // A touch screen is tapped, a keyboard pressed; a tablet with a keyboard hears of both.
    const bool touch = viewerHasTouchScreen();
    const bool keyboard = viewerHasKeyboard();
    if (now == shows::loadingMusic) {
        drawCentred("Loading the music", 3, 330);
    } else if (now == shows::prompt) {
        drawCentred(touch && keyboard ? "Tap or press a key" : touch ? "Tap to start" : "Click or press a key", 3, 330);
    }
    if (keyboard) {
        // Only the page can go full screen, and one embedded in a frame that forbids it cannot.
        drawCentred(pageCanGoFullscreen() ? "F: full screen    Escape: stop" : "Escape: stop", 1, 520);
    } else {
        drawCentred("Tap while it plays for the controls", 2, 500);
    }
    Flip(0);
    RestoreDrawingState();
}

// The page's finding of what the viewer has to start the intro with (page.js).
EM_JS(bool, viewerHasTouchScreen, (), { return !!Module.touchScreen; });
EM_JS(bool, viewerHasKeyboard, (), { return !!Module.keyboard; });
EM_JS(bool, pageCanGoFullscreen, (), { return !!Module.fullscreen; });
