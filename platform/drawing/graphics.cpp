// The frame as a whole: opening the window, clearing, presenting at the frame timer's pace,
// exact pixel copies to and from the back buffer, and the renderer's name.
#include "platform/graphics.h"

#include "platform/drawing/back_buffer.h"
#include "platform/drawing/batch.h"
#include "platform/drawing/gl_api.h"
#include "platform/drawing/picture_scaling.h"
#include "platform/drawing/square_canvas.h"
#include "platform/events.h"
#include "platform/frame_timer.h"
#include "platform/system.h"
#include "platform/window.h"

#include <algorithm>

namespace {

frameTimer timer;

}  // namespace

void OpenGraphics(int width, int height, int, int hertz, int) {
    openWindow(width, height);
    createBackBuffer(width, height);
    createBatch(width, height);
    timer = startFrameTimer(ClockMs(), hertz);
}

std::vector<std::function<void()>> DrawingWarmUps() {
    return {
        [] {
            warmUpQuads();
            clearBackBuffer();
        },
        [] {
            warmUpPixelRows();
            clearBackBuffer();
        },
        warmUpPictureScaling,
    };
}

void Cls() {
    // Whatever still waits in the batch would be cleared away: no need to draw it. The clear
    // itself waits too: squares drawn next are painted over it in memory (square_canvas.h).
    dropBatch();
    openSquareCanvas();
}

void Flip(int sync) {
    flushBatch();
    presentBackBuffer();
    if (sync == -1) {
        uint32_t wait = nextFrameWait(timer, ClockMs());
        if (wait > 0) SleepMs(wait);
    }
    swapWindow();
    pumpEvents();
    startFrameDrawCount();
}

void DrawPixmap(const PixmapRef& pixmap, int x, int y) {
    if (!pixmap) return;
    flushBatch();
    writeBackBuffer(*pixmap, x, y);
}

PixmapRef GrabPixmap(int x, int y, int width, int height) {
    auto pixmap = std::make_shared<Pixmap>(std::max(width, 0), std::max(height, 0));
    flushBatch();
    readBackBuffer(x, y, *pixmap);
    return pixmap;
}

std::string RendererName() { return reinterpret_cast<const char*>(glGetString(GL_RENDERER)); }
