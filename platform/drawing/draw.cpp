// The drawing operations: each turns the drawing state into one or more transformed quads
// for the batch. Scale and rotation are applied here, to the corners, so they never split
// a batch.
#include "platform/graphics.h"

#include "platform/builtin_font.h"
#include "platform/degrees.h"
#include "platform/drawing/atlas.h"
#include "platform/drawing/batch.h"
#include "platform/drawing/draw_state.h"
#include "platform/drawing/square_canvas.h"

#include <cmath>

namespace {

// A rectangle in the drawing's own pixels, relative to its origin (the image's handle, the
// rectangle's or the text's top-left corner).
struct localRect {
    float left, top, right, bottom;
};

// Whether a drawing of these pixels in this state would mix with the pixels under it.
bool mixes(const drawState& state, bool opaqueOrClear) { return !opaqueOrClear || state.alphaByte != 255; }

// A vertex in the drawing state's colour and alpha.
batchVertex stateVertex(const drawState& state, float x, float y) {
    return {x, y, uint8_t(state.red), uint8_t(state.green), uint8_t(state.blue), state.alphaByte};
}

// Draws the drawing's rectangle `area` scaled and turned about its origin, which lands on
// (x, y): the pixels of `slot` with its top-left corner at the area's, or without a slot,
// the page's white block.
void addTransformedQuad(float x, float y, localRect area, int page, const AtlasSlot* slot, bool opaqueOrClear) {
    const drawState& state = currentDrawState();
    double c = cosDeg(state.rotation);
    double s = sinDeg(state.rotation);
    auto place = [&](float px, float py) {
        double sx = double(state.scaleX) * px;
        double sy = double(state.scaleY) * py;
        return stateVertex(state, float(x + c * sx - s * sy), float(y + s * sx + c * sy));
    };
    const batchVertex corners[4] = {
        place(area.left, area.top),
        place(area.right, area.top),
        place(area.right, area.bottom),
        place(area.left, area.bottom),
    };
    // The transform undone: a screen step turned back and unscaled is a step in the image.
    double perX = 1.0 / state.scaleX;
    double perY = 1.0 / state.scaleY;
    quadImage image{x, y, -area.left, -area.top, 0, 0, 0, 0, 0, 0, 0, 0};
    if (slot) {
        image.atlasX = slot->x;
        image.atlasY = slot->y;
        image.width = slot->width;
        image.height = slot->height;
    } else {
        // The white block: an image of one texel stretched over the whole area.
        double width = area.right - area.left;
        double height = area.bottom - area.top;
        perX /= width;
        perY /= height;
        image.u /= width;
        image.v /= height;
        image.atlasX = image.atlasY = atlasWhiteTexel();
        image.width = image.height = 1;
    }
    image.uPerX = c * perX;
    image.uPerY = s * perX;
    image.vPerX = -s * perY;
    image.vPerY = c * perY;
    addQuad(page, state.blend, mixes(state, opaqueOrClear), corners, image);
}

// The atlas place of a frame, uploaded on its first draw and again after its pixels may
// have changed.
const AtlasSlot& frameSlot(Image& image, size_t frame) {
    if (image.slots.size() < image.frames.size()) image.slots.resize(image.frames.size());
    auto& slot = image.slots[frame];
    if (!slot) {
        slot = placeInAtlas(*image.frames[frame], (image.flags & IMAGE_FILTERED) != 0);
    } else if (slot->stale) {
        // Quads already waiting must still show the old pixels.
        if (batchPage() == slot->page) flushBatch();
        uploadToAtlas(*slot, *image.frames[frame]);
        slot->stale = false;
    }
    return *slot;
}

}  // namespace

void DrawImage(const ImageRef& image, float x, float y, int frame) {
    if (!image || frame < 0 || size_t(frame) >= image->frames.size()) return;
    const PixmapRef& pixels = image->frames[size_t(frame)];
    if (!pixels || pixels->width <= 0 || pixels->height <= 0) return;
    const AtlasSlot& slot = frameSlot(*image, size_t(frame));
    const drawState& state = currentDrawState();
    bool asItIs = state.rotation == 0 && state.scaleX == 1 && state.scaleY == 1 && state.red == 255 &&
                  state.green == 255 && state.blue == 255 && state.alphaByte == 255;
    if (asItIs && slot.height == 1 && slot.opaqueOrClear) {
        // The logo's strips: each pixel shows its texel, found by whole numbers alone.
        addPixelRow(slot.page, state.blend, float(double(x) - image->handleX), float(double(y) - image->handleY),
                    slot.width, slot.x, slot.y);
    } else {
        localRect area{-image->handleX, -image->handleY, float(slot.width) - image->handleX,
                       float(slot.height) - image->handleY};
        addTransformedQuad(x, y, area, slot.page, &slot, slot.opaqueOrClear);
    }
    endPrimitive();
}

void DrawRect(float x, float y, float width, float height) {
    const drawState& state = currentDrawState();
    if (state.blend != BLEND_ALPHA && state.alphaByte < 128) return;  // below one half: masked away
    int page = batchPage();
    if (page < 0) page = defaultAtlasPage();
    float side = width * state.scaleX;
    // Wherever a rectangle shows the white block, filtered or not, it is opaque.
    bool mixesUnder = state.blend == BLEND_ALPHA && mixes(state, true);
    // The star field is thousands of small squares: painted in memory while nothing else has
    // been drawn since the clear. Unbatched, every primitive is drawn at once: none waits.
    bool wholeSquare = state.rotation == 0 && side == height * state.scaleY && side >= 1 && side == std::floor(side);
    if (wholeSquare && !mixesUnder && batchingOn() && squareCanvasOpen()) {
        paintSquare(x, y, int(side), uint8_t(state.red), uint8_t(state.green), uint8_t(state.blue), state.alphaByte);
    } else {
        addTransformedQuad(x, y, {0, 0, width, height}, page, nullptr, true);
    }
    endPrimitive();
}

void DrawText(std::string_view text, float x, float y) {
    float pen = 0;
    for (char character : text) {
        int code = static_cast<unsigned char>(character);
        if (code < builtinFontFirst || code > builtinFontLast) continue;
        const AtlasSlot& slot = builtinGlyphSlot(code);
        localRect cell{pen, 0, pen + float(builtinFontWidth), float(builtinFontHeight)};
        addTransformedQuad(x, y, cell, slot.page, &slot, slot.opaqueOrClear);
        pen += float(builtinFontWidth);
    }
    endPrimitive();
}
