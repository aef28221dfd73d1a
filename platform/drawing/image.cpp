// Images: frames of pixels in memory, copied into the atlas only when first drawn. Grabs
// and writable locks mark an uploaded frame stale so that its next draw uploads it again.
#include "platform/graphics.h"

#include "platform/drawing/atlas.h"
#include "platform/drawing/back_buffer.h"
#include "platform/drawing/batch.h"
#include "platform/drawing/draw_state.h"

#include <algorithm>

namespace {

void markStale(Image& image, size_t frame) {
    if (frame < image.slots.size() && image.slots[frame]) image.slots[frame]->stale = true;
}

bool validFrame(const ImageRef& image, int frame) {
    return image && frame >= 0 && size_t(frame) < image->frames.size();
}

}  // namespace

ImageRef CreateImage(int width, int height, int frames, int flags) {
    auto image = std::make_shared<Image>();
    image->width = std::max(width, 0);
    image->height = std::max(height, 0);
    image->flags = flags == -1 ? IMAGE_DEFAULT_FLAGS : flags;
    for (int i = 0; i < std::max(frames, 1); ++i) {
        image->frames.push_back(std::make_shared<Pixmap>(image->width, image->height));
    }
    return image;
}

void GrabImage(const ImageRef& image, int x, int y, int frame) {
    if (!validFrame(image, frame)) return;
    Pixmap& pixels = *image->frames[size_t(frame)];
    flushBatch();
    readBackBuffer(x, y, pixels);
    const drawState& state = currentDrawState();
    bool masked = (image->flags & IMAGE_MASKED) != 0;
    for (size_t i = 0; i < pixels.pixels.size(); i += 4) {
        uint8_t* pixel = &pixels.pixels[i];
        bool isMask = pixel[0] == state.maskRed && pixel[1] == state.maskGreen && pixel[2] == state.maskBlue;
        pixel[3] = masked && isMask ? 0 : 255;
    }
    markStale(*image, size_t(frame));
}

PixmapRef LockImage(const ImageRef& image, int frame, bool, bool write) {
    if (!validFrame(image, frame)) return nullptr;
    if (write) markStale(*image, size_t(frame));
    return image->frames[size_t(frame)];
}

void UnlockImage(const ImageRef&, int) {}

ImageRef ImageFromPixmap(const PixmapRef& pixmap, int flags) {
    if (!pixmap) return nullptr;
    auto image = std::make_shared<Image>();
    image->width = pixmap->width;
    image->height = pixmap->height;
    image->flags = flags == -1 ? IMAGE_DEFAULT_FLAGS : flags;
    // The image owns a copy, so later writes to the caller's pixmap cannot reach pixels that
    // may already be in the atlas.
    image->frames.push_back(std::make_shared<Pixmap>(*pixmap));
    return image;
}

void CenterImageHandle(const ImageRef& image) {
    if (!image) return;
    image->handleX = float(image->width) * 0.5f;
    image->handleY = float(image->height) * 0.5f;
}
