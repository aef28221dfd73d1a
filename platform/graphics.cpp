// The frame as a whole: opening the window, clearing, presenting at the frame timer's pace,
// and exact pixel copies to and from the back buffer.
#include "platform/graphics.h"

#include "platform/back_buffer.h"
#include "platform/events.h"
#include "platform/frame_timer.h"
#include "platform/gl_batch.h"
#include "platform/system.h"
#include "platform/window.h"

#include <malloc.h>

#include <algorithm>

namespace {

frameTimer timer;

}  // namespace

void OpenGraphics(int width, int height, int, int hertz, int) {
    // A software OpenGL allocates and frees megabytes of working memory for every batch;
    // handed back to the system each time, those pages fault in again on the next frame and
    // cost more than the drawing. Keep freed memory in the heap for reuse.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    openWindow(width, height);
    createBackBuffer(width, height);
    createBatch(width, height);
    timer = startFrameTimer(ClockMs(), hertz);
}

void Cls() {
    // Whatever still waits in the batch would be cleared away: no need to draw it.
    dropBatch();
    clearBackBuffer();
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
    endFrameDrawCalls();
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
