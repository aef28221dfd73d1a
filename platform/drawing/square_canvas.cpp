#include "platform/drawing/square_canvas.h"

#include "platform/drawing/back_buffer.h"
#include "platform/drawing/pixel_grid.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

enum class canvasState { closed, clear, painted };

struct squareCanvas {
    std::vector<uint32_t> pixels;  // the back buffer's size, top row first, as it stores them
    canvasState state = canvasState::closed;
};

squareCanvas canvas;

// The first and the end of the whole pixels a side from `edge` covers, within [0, limit).
std::pair<int, int> coveredPixels(float edge, int size, int limit) {
    double first = firstPixelFrom(edge);
    return {int(std::clamp(first, 0.0, double(limit))), int(std::clamp(first + size, 0.0, double(limit)))};
}

}  // namespace

void openSquareCanvas() { canvas.state = canvasState::clear; }

bool squareCanvasOpen() { return canvas.state != canvasState::closed; }

void paintSquare(float x, float y, int size, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    if (canvas.state == canvasState::clear) {
        // Filled only once the first square comes: a frame without squares is cleared as usual.
        canvas.pixels.assign(size_t(backBufferWidth()) * size_t(backBufferHeight()), clearedBackBufferWord());
        canvas.state = canvasState::painted;
    }
    const int width = backBufferWidth();
    auto [left, right] = coveredPixels(x, size, width);
    auto [top, bottom] = coveredPixels(y, size, backBufferHeight());
    uint32_t word = backBufferWord(red, green, blue, alpha);
    for (int row = top; row < bottom; ++row) {
        uint32_t* line = canvas.pixels.data() + size_t(row) * size_t(width);
        std::fill(line + left, line + right, word);
    }
}

void closeSquareCanvas() {
    if (canvas.state == canvasState::painted) {
        writeWholeBackBuffer(canvas.pixels.data());
    } else if (canvas.state == canvasState::clear) {
        clearBackBuffer();
    }
    canvas.state = canvasState::closed;
}
