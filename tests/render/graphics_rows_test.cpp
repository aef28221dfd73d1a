// Images one pixel tall drawn as they are (the logo's strips): each lands on whole pixels of
// one line, shows its texels one for one, keeps what lies under its clear texels, and the
// last opaque texel on a pixel wins, however many rows share a line and whichever lines
// around them hold rows too.
#include "graphics_test_pixels.h"

#include <array>
#include <vector>

namespace {

constexpr rgb ground = {20, 40, 60};

// A row of `width` texels; texel i is clear when clear(i), else its own colour.
template <typename Clear>
ImageRef rowImage(int width, int shade, Clear clear) {
    auto pixmap = std::make_shared<Pixmap>(width, 1);
    for (int i = 0; i < width; ++i) {
        uint8_t* p = pixmap->at(i, 0);
        p[0] = uint8_t(shade);
        p[1] = uint8_t(10 * i + 5);
        p[2] = uint8_t(200 - 3 * i);
        p[3] = clear(i) ? 0 : 255;
    }
    return ImageFromPixmap(pixmap, IMAGE_MASKED);
}

struct rowDraw {
    int image;
    float x, y;
    int first, line;  // worked out by hand: the pixels whose centres lie in [x, x + width)
};

using RowsTest = GraphicsTest;

}  // namespace

TEST_F(RowsTest, LastOpaqueTexelOnEachPixelWins) {
    const std::array<ImageRef, 4> images = {
        rowImage(20, 250, [](int) { return false; }),
        rowImage(20, 180, [](int i) { return i % 2 == 1; }),
        rowImage(12, 120, [](int i) { return i >= 3 && i < 9; }),
        rowImage(30, 60, [](int i) { return i < 25; }),
    };
    const rowDraw draws[] = {
        // Six rows on line 41, each over the ones before.
        {0, 100, 41, 100, 41},
        {1, 104.3f, 41, 104, 41},
        {2, 106.7f, 41, 107, 41},
        {0, 125.49f, 41, 125, 41},
        {3, 95.51f, 41.2f, 96, 41},
        {1, 90, 40.51f, 90, 41},
        // One row on each neighbouring line of the band, and on the next band's first line.
        {2, 103, 40, 103, 40},
        {0, 98, 42.49f, 98, 42},
        {1, 101, 43.51f, 101, 44},
        // Over the screen's edges; wholly off it.
        {0, -7.5f, 42, -8, 42},
        {3, 1010.2f, 40, 1010, 40},
        {0, 300, -0.6f, 300, -1},
        {0, 300, 575.51f, 300, 576},
    };
    fillScreen(ground);
    SetBlend(BLEND_ALPHA);
    for (const rowDraw& draw : draws) DrawImage(images[size_t(draw.image)], draw.x, draw.y);

    // The same rows painted one after another, by hand.
    std::vector<rgb> expected(screenWidth * 8, ground);
    for (const rowDraw& draw : draws) {
        const PixmapRef& pixels = images[size_t(draw.image)]->frames[0];
        for (int i = 0; i < pixels->width; ++i) {
            int x = draw.first + i;
            if (x < 0 || x >= screenWidth || draw.line < 38 || draw.line >= 46 || pixels->at(i, 0)[3] == 0) continue;
            expected[size_t(draw.line - 38) * screenWidth + size_t(x)] = pixelAt(pixels, i, 0);
        }
    }
    PixmapRef shown = GrabPixmap(0, 38, screenWidth, 8);
    int wrong = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            if (pixelAt(shown, x, y) != expected[size_t(y) * screenWidth + size_t(x)] && ++wrong <= 5) {
                ADD_FAILURE() << "at " << x << ", " << 38 + y << ": " << pixelAt(shown, x, y) << " instead of "
                              << expected[size_t(y) * screenWidth + size_t(x)];
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(screenPixel(300, 0), ground);
    EXPECT_EQ(screenPixel(300, 575), ground);
}

TEST_F(RowsTest, RowsNotDrawnAsTheyAreStillCoverTheirPixels) {
    // Scaled, turned, tinted or translucent rows take the general path; each still covers
    // the pixels its quad does.
    ImageRef row = rowImage(10, 90, [](int) { return false; });
    struct generalCase {
        const char* what;
        float scaleX, scaleY, rotation, alpha;
        int red, green, blue;
        int left, top, right, bottom;  // inclusive
    };
    const generalCase cases[] = {
        {"twice as wide", 2, 1, 0, 1, 255, 255, 255, 200, 100, 219, 100},
        {"three lines tall", 1, 3, 0, 1, 255, 255, 255, 200, 100, 209, 102},
        {"a quarter turn", 1, 1, 90, 1, 255, 255, 255, 199, 100, 199, 109},
        {"tinted", 1, 1, 0, 1, 128, 255, 255, 200, 100, 209, 100},
        {"translucent", 1, 1, 0, 0.5f, 255, 255, 255, 200, 100, 209, 100},
    };
    for (const generalCase& c : cases) {
        Cls();
        SetBlend(BLEND_ALPHA);
        SetScale(c.scaleX, c.scaleY);
        SetRotation(c.rotation);
        SetAlpha(c.alpha);
        SetColor(c.red, c.green, c.blue);
        DrawImage(row, 200, 100);
        PixmapRef shown = GrabPixmap(190, 90, 40, 30);
        int outside = 0;
        int blankInside = 0;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                bool inside = x + 190 >= c.left && x + 190 <= c.right && y + 90 >= c.top && y + 90 <= c.bottom;
                bool lit = pixelAt(shown, x, y) != rgb{0, 0, 0};
                if (lit && !inside) ++outside;
                if (!lit && inside) ++blankInside;
            }
        }
        EXPECT_EQ(outside, 0) << c.what;
        EXPECT_EQ(blankInside, 0) << c.what;
    }
}
