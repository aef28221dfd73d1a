// Sampling: nearest images scaled into even, sharp blocks, linear filtering only where
// asked for, and one-pixel strips at fractional positions landing on whole pixels.
#include "graphics_test_pixels.h"

namespace {

rgb sourceColor(int i, int j) { return {16 * i + 5, 19 * j + 3, 200}; }

PixmapRef glyphLikePixmap() { return pixmapOf(16, 13, sourceColor); }

using SamplingTest = GraphicsTest;

}  // namespace

TEST_F(SamplingTest, NearestImageAtScaleThreeGivesEvenBlocks) {
    // A centred handle (8, 6.5) puts the top edge at y - 19.5, on the centres of a pixel
    // row, which the picture covers; the block borders then fall on pixel centres too.
    // Which texel a border pixel gets depends on rounding in the rasteriser, so the picture
    // is tried from many places on the screen and in the atlas.
    for (int copy = 0; copy < 45; ++copy) {
        ImageRef glyph = ImageFromPixmap(glyphLikePixmap(), IMAGE_MASKED);
        int x = 40 + 64 * (copy % 15);
        int y = 40 + 60 * (copy / 15);
        for (bool centred : {false, true}) {
            Cls();
            glyph->handleX = centred ? 8.0f : 0.0f;
            glyph->handleY = centred ? 6.5f : 0.0f;
            int left = centred ? x - 24 : x;
            int top = centred ? y - 20 : y;
            SetBlend(BLEND_ALPHA);
            SetScale(3, 3);
            DrawImage(glyph, float(x), float(y));
            PixmapRef shown = GrabPixmap(left - 1, top - 1, 50, 41);
            int wrong = 0;
            for (int py = 0; py < 41; ++py) {
                for (int px = 0; px < 50; ++px) {
                    bool inside = px >= 1 && px <= 48 && py >= 1 && py <= 39;
                    rgb expected = inside ? sourceColor((px - 1) / 3, (py - 1) / 3) : rgb{0, 0, 0};
                    if (pixelAt(shown, px, py) != expected) ++wrong;
                }
            }
            ASSERT_EQ(wrong, 0) << (centred ? "centred" : "corner") << " handle at " << x << ", " << y;
        }
    }
}

TEST_F(SamplingTest, OnlyFilteredImagesBlendNeighbouringPixels) {
    // Black and white side by side, eight times larger: nearest sampling shows only the two,
    // linear sampling a ramp between them.
    auto pixmap = solidPixmap(2, 1, {0, 0, 0});
    std::fill_n(pixmap->at(1, 0), 3, uint8_t(255));
    struct filterCase {
        int flags;
        bool ramp;
    };
    const filterCase cases[] = {{IMAGE_MASKED, false}, {0, false}, {IMAGE_FILTERED, true}, {IMAGE_DEFAULT_FLAGS, true}};
    for (const filterCase& c : cases) {
        Cls();
        SetScale(8, 8);
        DrawImage(ImageFromPixmap(pixmap, c.flags), 400, 300);
        PixmapRef shown = GrabPixmap(400, 304, 16, 1);
        int between = 0;
        int previous = -1;
        bool rising = true;
        for (int x = 0; x < 16; ++x) {
            int level = pixelAt(shown, x, 0).red;
            if (level != 0 && level != 255) ++between;
            if (level < previous) rising = false;
            previous = level;
        }
        EXPECT_TRUE(rising) << "flags " << c.flags;
        EXPECT_EQ(pixelAt(shown, 0, 0).red, 0) << "flags " << c.flags;
        EXPECT_EQ(pixelAt(shown, 15, 0).red, 255) << "flags " << c.flags;
        if (c.ramp) {
            EXPECT_GT(between, 2) << "flags " << c.flags;
        } else {
            EXPECT_EQ(between, 0) << "flags " << c.flags;
        }
    }
}

TEST_F(SamplingTest, StripAtFractionalXLandsOnWholePixels) {
    // A 450 x 1 row like the logo's, every pixel different; it covers the 450 pixels whose
    // centres lie in [x, x + 450).
    auto strip = std::make_shared<Pixmap>(450, 1);
    for (int i = 0; i < 450; ++i) {
        uint8_t* p = strip->at(i, 0);
        p[0] = uint8_t(i & 255);
        p[1] = uint8_t((i >> 8) + 10);
        p[2] = 99;
        p[3] = 255;
    }
    ImageRef row = ImageFromPixmap(strip, IMAGE_MASKED);
    struct position {
        float x;
        int first;
    };
    const position cases[] = {{331.54f, 332}, {287.0f, 287}, {287.49f, 287}, {287.5f, 287}, {287.51f, 288}, {-3.25f, -3}};
    for (const position& c : cases) {
        Cls();
        SetBlend(BLEND_ALPHA);
        DrawImage(row, c.x, 226);
        PixmapRef shown = GrabPixmap(c.first - 1, 226, 452, 1);
        int wrong = 0;
        for (int i = 0; i < 450; ++i) {
            if (c.first + i < 0) continue;
            if (pixelAt(shown, i + 1, 0) != pixelAt(strip, i, 0)) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << "x " << c.x;
        if (c.first > 0) {
            EXPECT_EQ(pixelAt(shown, 0, 0), (rgb{0, 0, 0})) << "x " << c.x;
        }
        EXPECT_EQ(pixelAt(shown, 451, 0), (rgb{0, 0, 0})) << "x " << c.x;
        EXPECT_EQ(screenPixel(c.first + 10, 225), (rgb{0, 0, 0}));
        EXPECT_EQ(screenPixel(c.first + 10, 227), (rgb{0, 0, 0}));
    }
}
