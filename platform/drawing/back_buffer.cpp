// The framebuffer object behind the back buffer. Pixel copies go straight to and from its
// texture, so they bypass the drawing state and never touch the vertex batch.
#include "platform/drawing/back_buffer.h"

#include "platform/drawing/gl_api.h"
#include "platform/drawing/picture_scaling.h"
#include "platform/window.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

GLuint framebuffer = 0;
GLuint colorTexture = 0;
int bufferWidth = 0;
int bufferHeight = 0;
bool presented = false;

struct clippedRect {
    int x0, y0, x1, y1;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

clippedRect clip(int x, int y, int width, int height) {
    return {std::max(x, 0), std::max(y, 0), std::min(x + width, bufferWidth), std::min(y + height, bufferHeight)};
}

}  // namespace

void createBackBuffer(int width, int height) {
    bufferWidth = width;
    bufferHeight = height;
    glGenTextures(1, &colorTexture);
    glBindTexture(GL_TEXTURE_2D, colorTexture);
    // Unsized RGBA in the target's byte order (gl_api.h): natively BGRA, which lets the driver
    // keep the buffer in the window's own pixel layout, so that Mesa's software renderer
    // presents it with a copy instead of a shading pass over every pixel (what that saves a
    // frame: bench/README.md).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, backBufferPixelOrder, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    clearBackBuffer();
}

int backBufferWidth() { return bufferWidth; }
int backBufferHeight() { return bufferHeight; }

void clearBackBuffer() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

uint32_t backBufferWord(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    static_assert(std::endian::native == std::endian::little, "pixels are stored as little-endian words");
    uint32_t first = backBufferPixelOrder == GL_RGBA ? red : blue;
    uint32_t third = backBufferPixelOrder == GL_RGBA ? blue : red;
    return first | uint32_t(green) << 8 | third << 16 | uint32_t(alpha) << 24;
}

uint32_t clearedBackBufferWord() { return backBufferWord(0, 0, 0, 255); }

void readBackBuffer(int x, int y, Pixmap& into) {
    clippedRect rect = clip(x, y, into.width, into.height);
    bool inside = rect.x0 == x && rect.y0 == y && rect.x1 == x + into.width && rect.y1 == y + into.height;
    if (!inside) {
        for (size_t i = 0; i < into.pixels.size(); i += 4) {
            into.pixels[i] = into.pixels[i + 1] = into.pixels[i + 2] = 0;
            into.pixels[i + 3] = 255;
        }
    }
    if (rect.empty()) return;
    // Read in the buffer's own byte order, which the driver copies as it stands, and swap red
    // and blue here where it is BGRA: asked for RGBA, Mesa converts pixel by pixel at about
    // twice the cost.
    glPixelStorei(GL_PACK_ROW_LENGTH, into.width);
    glReadPixels(rect.x0, rect.y0, rect.x1 - rect.x0, rect.y1 - rect.y0, backBufferPixelOrder, GL_UNSIGNED_BYTE,
                 into.at(rect.x0 - x, rect.y0 - y));
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    // Whole pixels as words, which the compiler turns into a few vector instructions per row.
    static_assert(std::endian::native == std::endian::little, "pixels are read as little-endian words");
    for (int row = rect.y0; row < rect.y1; ++row) {
        uint8_t* pixel = into.at(rect.x0 - x, row - y);
        for (int column = rect.x0; column < rect.x1; ++column, pixel += 4) {
            uint32_t read;
            std::memcpy(&read, pixel, 4);
            uint32_t rgba = backBufferPixelOrder == GL_RGBA
                                ? 0xff000000u | read
                                : 0xff000000u | (read & 0xff00u) | ((read & 0xffu) << 16) | ((read >> 16) & 0xffu);
            std::memcpy(pixel, &rgba, 4);
        }
    }
}

void writeBackBuffer(const Pixmap& pixmap, int x, int y) {
    clippedRect rect = clip(x, y, pixmap.width, pixmap.height);
    if (rect.empty()) return;
    glBindTexture(GL_TEXTURE_2D, colorTexture);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, pixmap.width);
    glTexSubImage2D(GL_TEXTURE_2D, 0, rect.x0, rect.y0, rect.x1 - rect.x0, rect.y1 - rect.y0, GL_RGBA,
                    GL_UNSIGNED_BYTE, pixmap.at(rect.x0 - x, rect.y0 - y));
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void writeWholeBackBuffer(const uint32_t* pixels) {
    glBindTexture(GL_TEXTURE_2D, colorTexture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, bufferWidth, bufferHeight, backBufferPixelOrder, GL_UNSIGNED_BYTE, pixels);
}

void presentBackBuffer() {
    int windowWidth = 0;
    int windowHeight = 0;
    windowPixelSize(windowWidth, windowHeight);
    showPicture(colorTexture, bufferWidth, bufferHeight, windowWidth, windowHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    presented = true;
}

void showBackBufferAgain() {
    if (presented) presentBackBuffer();
}

void setPixelsDrawn(bool drawn) {
    if (drawn) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 0, 0);
    }
}
