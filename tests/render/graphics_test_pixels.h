// Shared by the drawing layer's picture tests: a known drawing state before each test,
// solid pictures, and pixels read back from the back buffer.
#pragma once

#include "platform/graphics.h"
#include "stage/screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

struct rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    int operator[](int channel) const { return channel == 0 ? red : channel == 1 ? green : blue; }
    bool operator==(const rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const rgb& color) {
    return out << "(" << color.red << ", " << color.green << ", " << color.blue << ")";
}

// Each test starts on a cleared back buffer with the layer's initial drawing state.
class GraphicsTest : public testing::Test {
protected:
    void SetUp() override {
        SetColor(255, 255, 255);
        SetAlpha(1);
        SetBlend(BLEND_MASK);
        SetScale(1, 1);
        SetRotation(0);
        SetMaskColor(0, 0, 0);
        SetBatching(true);
        Cls();
    }
};

// A pixmap whose pixel (x, y) has the colour colorAt(x, y), all of one alpha.
template <typename ColorAt>
PixmapRef pixmapOf(int width, int height, ColorAt colorAt, int alpha = 255) {
    auto pixmap = std::make_shared<Pixmap>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            rgb color = colorAt(x, y);
            uint8_t* p = pixmap->at(x, y);
            p[0] = uint8_t(color.red);
            p[1] = uint8_t(color.green);
            p[2] = uint8_t(color.blue);
            p[3] = uint8_t(alpha);
        }
    }
    return pixmap;
}

inline PixmapRef solidPixmap(int width, int height, rgb color, int alpha = 255) {
    return pixmapOf(width, height, [color](int, int) { return color; }, alpha);
}

inline rgb pixelAt(const PixmapRef& pixmap, int x, int y) {
    const uint8_t* p = pixmap->at(x, y);
    return {p[0], p[1], p[2]};
}

inline rgb screenPixel(int x, int y) { return pixelAt(GrabPixmap(x, y, 1, 1), 0, 0); }

inline void fillScreen(rgb color) { DrawPixmap(solidPixmap(screenWidth, screenHeight, color), 0, 0); }

// Blending rounds on the way to 8 bits; one step either way is the same colour.
inline bool nearly(const rgb& a, const rgb& b) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(a[i] - b[i]) > 1) return false;
    }
    return true;
}
