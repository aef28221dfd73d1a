// Exact pixel copies to and from the back buffer, masked grabs, and images whose pixels
// change after they were first drawn.
#include "graphics_test_pixels.h"

namespace {

// Every pixel different; the key red among them, and alphas that a copy must not apply.
PixmapRef patternPixmap(int width, int height) {
    auto pixmap = std::make_shared<Pixmap>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = pixmap->at(x, y);
            p[0] = uint8_t(x * 30 + 15);
            p[1] = uint8_t(y * 40 + 7);
            p[2] = uint8_t((x + y) * 11);
            p[3] = uint8_t((x + y) % 3 == 0 ? 0 : 128);
        }
    }
    uint8_t* red = pixmap->at(0, 0);
    red[0] = 255;
    red[1] = red[2] = 0;
    return pixmap;
}

void useHostileState() {
    SetBlend(BLEND_ALPHA);
    SetAlpha(0.3f);
    SetColor(0, 0, 0);
    SetScale(3, 2);
    SetRotation(30);
}

using GrabTest = GraphicsTest;

}  // namespace

TEST_F(GrabTest, PixmapRoundTripIsExactWhateverTheState) {
    PixmapRef pixmap = patternPixmap(7, 5);
    useHostileState();
    DrawPixmap(pixmap, 100, 80);
    PixmapRef back = GrabPixmap(100, 80, 7, 5);
    ASSERT_EQ(back->width, 7);
    ASSERT_EQ(back->height, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            EXPECT_EQ(pixelAt(back, x, y), pixelAt(pixmap, x, y)) << x << ", " << y;
            EXPECT_EQ(back->at(x, y)[3], 255);
        }
    }
    EXPECT_EQ(screenPixel(99, 80), (rgb{0, 0, 0}));
    EXPECT_EQ(screenPixel(107, 84), (rgb{0, 0, 0}));
}

TEST_F(GrabTest, CopiesAreClippedAtTheEdges) {
    PixmapRef pixmap = patternPixmap(7, 5);
    DrawPixmap(pixmap, -3, -2);
    DrawPixmap(pixmap, 1020, 573);
    EXPECT_EQ(screenPixel(0, 0), pixelAt(pixmap, 3, 2));
    EXPECT_EQ(screenPixel(3, 2), pixelAt(pixmap, 6, 4));
    EXPECT_EQ(screenPixel(1023, 575), pixelAt(pixmap, 3, 2));
    // The part of a grab outside the buffer is opaque black.
    PixmapRef back = GrabPixmap(1020, 573, 7, 5);
    EXPECT_EQ(pixelAt(back, 0, 0), pixelAt(pixmap, 0, 0));
    EXPECT_EQ(pixelAt(back, 3, 2), pixelAt(pixmap, 3, 2));
    EXPECT_EQ(pixelAt(back, 4, 0), (rgb{0, 0, 0}));
    EXPECT_EQ(back->at(6, 4)[3], 255);
}

TEST_F(GrabTest, MaskedGrabClearsExactlyTheMaskColour) {
    const rgb row[] = {{255, 0, 0}, {254, 0, 0}, {0, 0, 0}, {255, 0, 1}, {255, 0, 255}};
    auto strip = std::make_shared<Pixmap>(5, 1);
    for (int x = 0; x < 5; ++x) {
        for (int i = 0; i < 3; ++i) strip->at(x, 0)[i] = uint8_t(row[x][i]);
        strip->at(x, 0)[3] = 255;
    }
    struct grabCase {
        int flags;
        rgb mask;
        int alphas[5];
    };
    const grabCase cases[] = {
        {IMAGE_DEFAULT_FLAGS, {255, 0, 0}, {0, 255, 255, 255, 255}},
        {IMAGE_MASKED, {255, 0, 255}, {255, 255, 255, 255, 0}},
        {IMAGE_MASKED, {0, 0, 0}, {255, 255, 0, 255, 255}},
        {IMAGE_FILTERED, {255, 0, 0}, {255, 255, 255, 255, 255}},
        {0, {255, 0, 0}, {255, 255, 255, 255, 255}},
    };
    for (const grabCase& c : cases) {
        Cls();
        DrawPixmap(strip, 10, 20);
        SetMaskColor(c.mask[0], c.mask[1], c.mask[2]);
        ImageRef image = CreateImage(5, 1, 1, c.flags);
        GrabImage(image, 10, 20);
        PixmapRef pixels = LockImage(image);
        UnlockImage(image);
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(pixelAt(pixels, x, 0), row[x]) << "flags " << c.flags << ", pixel " << x;
            EXPECT_EQ(pixels->at(x, 0)[3], c.alphas[x]) << "flags " << c.flags << ", pixel " << x;
        }
    }
}

TEST_F(GrabTest, GrabbedStripDrawsWithItsKeyTransparent) {
    // Grab with a mask, take the pixels, make a masked image of them and draw it over blue:
    // the key shows the blue, the colour one step off it does not.
    auto strip = std::make_shared<Pixmap>(3, 1);
    const rgb row[] = {{255, 0, 0}, {254, 0, 0}, {0, 0, 0}};
    for (int x = 0; x < 3; ++x) {
        for (int i = 0; i < 3; ++i) strip->at(x, 0)[i] = uint8_t(row[x][i]);
        strip->at(x, 0)[3] = 255;
    }
    DrawPixmap(strip, 0, 0);
    SetMaskColor(255, 0, 0);
    ImageRef grabbed = CreateImage(3, 1);
    GrabImage(grabbed, 0, 0);
    ImageRef rowImage = ImageFromPixmap(LockImage(grabbed), IMAGE_MASKED);
    UnlockImage(grabbed);
    EXPECT_EQ(rowImage->flags, IMAGE_MASKED);
    EXPECT_EQ(rowImage->width, 3);
    EXPECT_EQ(rowImage->height, 1);
    for (int blend : {BLEND_ALPHA, BLEND_MASK}) {
        fillScreen({0, 0, 200});
        SetBlend(blend);
        DrawImage(rowImage, 300, 300);
        EXPECT_EQ(screenPixel(300, 300), (rgb{0, 0, 200})) << "blend " << blend;
        EXPECT_EQ(screenPixel(301, 300), (rgb{254, 0, 0})) << "blend " << blend;
        EXPECT_EQ(screenPixel(302, 300), (rgb{0, 0, 0})) << "blend " << blend;
    }
}

TEST_F(GrabTest, ImageShowsPixelsChangedAfterItWasDrawn) {
    ImageRef image = CreateImage(2, 2, 1, 0);
    DrawPixmap(solidPixmap(2, 2, {10, 200, 10}), 0, 0);
    GrabImage(image, 0, 0);
    DrawImage(image, 100, 100);
    EXPECT_EQ(screenPixel(100, 100), (rgb{10, 200, 10}));

    // A new grab into the same image, and a write through a lock, both reach the next draw;
    // the quad drawn before each change keeps the old pixels.
    DrawPixmap(solidPixmap(2, 2, {200, 10, 10}), 0, 0);
    GrabImage(image, 0, 0);
    DrawImage(image, 110, 100);
    PixmapRef pixels = LockImage(image);
    pixels->at(0, 0)[2] = 99;
    UnlockImage(image);
    DrawImage(image, 120, 100);
    EXPECT_EQ(screenPixel(100, 100), (rgb{10, 200, 10}));
    EXPECT_EQ(screenPixel(110, 100), (rgb{200, 10, 10}));
    EXPECT_EQ(screenPixel(120, 100), (rgb{200, 10, 99}));
}

TEST_F(GrabTest, ImagesHaveTheirSizeFlagsAndBlankFrames) {
    ImageRef image = CreateImage(16, 13, 3);
    EXPECT_EQ(image->width, 16);
    EXPECT_EQ(image->height, 13);
    EXPECT_EQ(image->flags, IMAGE_MASKED | IMAGE_FILTERED);
    ASSERT_EQ(image->frames.size(), 3u);
    EXPECT_EQ(image->handleX, 0.0f);
    // A grab into one frame leaves the others as they were.
    fillScreen({5, 6, 7});
    GrabImage(image, 0, 0, 1);
    EXPECT_EQ(pixelAt(LockImage(image, 1), 15, 12), (rgb{5, 6, 7}));
    EXPECT_EQ(pixelAt(LockImage(image, 2), 15, 12), (rgb{0, 0, 0}));
    EXPECT_EQ(LockImage(image, 3), nullptr);
}
