// The page's canvas and its WebGL 2 context. The page sizes the canvas to the device pixels
// it covers; the back buffer keeps the intro's own size and is scaled onto it when shown
// (drawing/picture_scaling.cpp). The canvas is opaque and single-sampled, so that what shows
// is exactly what was drawn.
#include "platform/window.h"

#include "platform/drawing/back_buffer.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstdlib>

void openWindow(int, int) {
    // The page's script makes its canvas's context with the same attributes beforehand, when
    // the graphics process is quiet (page.js): asked again, the browser hands that one over.
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = false;
    attributes.stencil = false;
    attributes.antialias = false;
    attributes.preserveDrawingBuffer = false;
    // The drawing needs no extension, and turning each on asks the graphics process in turn:
    // all of them took a twentieth of a second as the page started.
    attributes.enableExtensionsByDefault = false;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attributes);
    if (context <= 0) {
        std::fprintf(stderr, "Tivrel: cannot open the window: this browser offers no WebGL 2\n");
        std::exit(1);
    }
    emscripten_webgl_make_context_current(context);
}

void windowPixelSize(int& width, int& height) { emscripten_get_canvas_element_size("#canvas", &width, &height); }

// The browser shows the canvas when the frame's callback returns.
void swapWindow() {}

// The page resizes the canvas, which clears it, and then calls this: the frame on screen
// comes back at once, at the new size, also once the intro has stopped.
extern "C" EMSCRIPTEN_KEEPALIVE void showPictureAgain() { showBackBufferAgain(); }
