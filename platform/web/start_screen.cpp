// The start screen: browsers play no sound before the viewer acts, so the page first asks
// for a tap, a click or a key, white on black in the built-in font like the countdown and the
// credits. It leaves the drawing state as it found it, so the intro's first frame finds what
// start-up left.
#include "platform/builtin_font.h"
#include "platform/graphics.h"
#include "platform/web/page.h"
#include "stage/screen.h"

#include <emscripten/emscripten.h>

#include <string_view>

namespace {

// Centred across the screen at the given scale.
void drawCentred(std::string_view text, float scale, float y) {
    SetScale(scale, scale);
    DrawText(text, (float(screenWidth) - float(text.size()) * builtinFontWidth * scale) / 2, y);
}

}  // namespace

void drawStartScreen(double pageTimeMs) {
    SaveDrawingState();
    Cls();
    SetBlend(BLEND_ALPHA);
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetRotation(0);
    drawCentred("TIVREL", 8, 130);
    // The prompt blinks twice a second; once the viewer has acted, the intro may still wait
    // for the browser to finish decoding the music. A touch screen is tapped, a keyboard
    // pressed; a tablet with a keyboard hears of both.
    const bool touch = viewerHasTouchScreen();
    const bool keyboard = viewerHasKeyboard();
    if (viewerHasStarted()) {
        drawCentred("Loading the music", 3, 330);
    } else if (int(pageTimeMs / 500) % 2 == 0) {
        drawCentred(touch && keyboard ? "Tap or press a key" : touch ? "Tap to start" : "Click or press a key", 3, 330);
    }
    if (keyboard) {
        drawCentred("F: full screen    Escape: stop", 1, 520);
    } else {
        drawCentred("Tap while it plays for the controls", 2, 500);
    }
    Flip(0);
    RestoreDrawingState();
}

// The page's finding of what the viewer has to start the intro with (page.js).
EM_JS(bool, viewerHasTouchScreen, (), { return !!Module.touchScreen; });
EM_JS(bool, viewerHasKeyboard, (), { return !!Module.keyboard; });
