// Colour, alpha and the two blend modes over a known background.
#include "graphics_test_pixels.h"

namespace {

const rgb background = {200, 100, 0};

struct blendCase {
    float alpha;
    rgb color;
    rgb expected;
};

using BlendTest = GraphicsTest;

}  // namespace

TEST_F(BlendTest, AlphaBlendMixesSourceAndBackground) {
    // Blue at alpha a over (200, 100, 0): (200 (1 - a), 100 (1 - a), 255 a).
    const blendCase cases[] = {
        {0, {0, 0, 255}, {200, 100, 0}},
        {0.25f, {0, 0, 255}, {150, 75, 64}},
        {0.5f, {0, 0, 255}, {100, 50, 128}},
        {0.75f, {0, 0, 255}, {50, 25, 191}},
        {1, {0, 0, 255}, {0, 0, 255}},
        // Out-of-range values are held to their limits.
        {2, {300, -5, 255}, {255, 0, 255}},
        {-1, {0, 0, 255}, {200, 100, 0}},
    };
    for (const blendCase& c : cases) {
        fillScreen(background);
        SetBlend(BLEND_ALPHA);
        SetAlpha(c.alpha);
        SetColor(c.color[0], c.color[1], c.color[2]);
        DrawRect(10, 10, 4, 4);
        EXPECT_TRUE(nearly(screenPixel(12, 12), c.expected))
            << "alpha " << c.alpha << ": " << screenPixel(12, 12) << ", expected " << c.expected;
    }
}

TEST_F(BlendTest, OpaqueAlphaBlendCopiesImagePixelsExactly) {
    // The logo rows and glyphs are drawn this way and must keep their colours.
    const rgb colors[] = {{255, 0, 0}, {254, 0, 0}, {33, 145, 177}, {1, 2, 3}};
    for (const rgb& color : colors) {
        fillScreen(background);
        SetBlend(BLEND_ALPHA);
        DrawImage(ImageFromPixmap(solidPixmap(2, 2, color), IMAGE_MASKED), 30, 30);
        EXPECT_EQ(screenPixel(31, 31), color);
    }
}

TEST_F(BlendTest, ClearPixelsLeaveTheBackgroundUnderTheAlphaBlend) {
    // A cut-out: clear on the left, opaque on the right, drawn alone and after a translucent
    // rectangle has made the rest of the batch blend.
    auto pixels = solidPixmap(2, 1, {10, 20, 30});
    pixels->at(0, 0)[3] = 0;
    ImageRef cutOut = ImageFromPixmap(pixels, IMAGE_MASKED);
    for (float before : {1.0f, 0.5f}) {
        fillScreen(background);
        SetBlend(BLEND_ALPHA);
        SetAlpha(before);
        DrawRect(100, 100, 4, 3);
        SetAlpha(1);
        DrawImage(cutOut, 30, 30);
        EXPECT_EQ(screenPixel(30, 30), background) << "after alpha " << before;
        EXPECT_EQ(screenPixel(31, 30), (rgb{10, 20, 30})) << "after alpha " << before;
    }
}

TEST_F(BlendTest, MaskBlendDropsAlphaBelowHalfAndReplacesTheRest) {
    const blendCase cases[] = {
        {0, {0, 0, 255}, background},
        {0.49f, {0, 0, 255}, background},
        {0.5f, {0, 0, 255}, {0, 0, 255}},
        {0.51f, {0, 0, 255}, {0, 0, 255}},
        {1, {0, 0, 255}, {0, 0, 255}},
    };
    for (const blendCase& c : cases) {
        fillScreen(background);
        SetBlend(BLEND_MASK);
        SetAlpha(c.alpha);
        SetColor(c.color[0], c.color[1], c.color[2]);
        DrawRect(10, 10, 4, 4);
        EXPECT_EQ(screenPixel(12, 12), c.expected) << "alpha " << c.alpha;
    }
}

TEST_F(BlendTest, ImageAlphaTimesDrawingAlphaDecides) {
    // Texel alpha 128 (0.502) times drawing alpha: 1 keeps it under the mask blend, 0.9 gives
    // 0.45 and drops it; under the alpha blend 0.5 gives 0.251 of blue, 1 half of it.
    ImageRef half = ImageFromPixmap(solidPixmap(2, 2, {0, 0, 255}, 128), IMAGE_MASKED);
    struct imageCase {
        int blend;
        float alpha;
        rgb expected;
    };
    const imageCase cases[] = {
        {BLEND_MASK, 1, {0, 0, 255}},
        {BLEND_MASK, 0.9f, background},
        {BLEND_ALPHA, 0.5f, {150, 75, 64}},
        {BLEND_ALPHA, 1, {100, 50, 128}},
    };
    for (const imageCase& c : cases) {
        fillScreen(background);
        SetBlend(c.blend);
        SetAlpha(c.alpha);
        DrawImage(half, 40, 40);
        EXPECT_TRUE(nearly(screenPixel(41, 41), c.expected))
            << "blend " << c.blend << ", alpha " << c.alpha << ": " << screenPixel(41, 41);
    }
}

TEST_F(BlendTest, ColourMultipliesImagePixels) {
    SetColor(128, 255, 0);
    DrawImage(ImageFromPixmap(solidPixmap(2, 2, {200, 100, 50}), 0), 50, 50);
    // 200 * 128 / 255 = 100.4
    EXPECT_TRUE(nearly(screenPixel(50, 50), {100, 100, 0})) << screenPixel(50, 50);
}

TEST_F(BlendTest, StateOutlivesClsAndFlip) {
    SetColor(10, 20, 30);
    SetBlend(BLEND_ALPHA);
    SetAlpha(0.5f);
    SetScale(2, 2);
    Cls();
    Flip();
    fillScreen(background);
    DrawRect(60, 60, 2, 2);
    // Scale 2 makes the rectangle 4 x 4; half of (10, 20, 30) over the background.
    EXPECT_TRUE(nearly(screenPixel(63, 63), {105, 60, 15})) << screenPixel(63, 63);
    EXPECT_EQ(screenPixel(64, 64), background);
}

TEST_F(BlendTest, RestoringPutsBackEveryPartOfTheSavedState) {
    auto setState = [](rgb color, int blend, float alpha, float scale, float degrees, rgb mask) {
        SetColor(color.red, color.green, color.blue);
        SetBlend(blend);
        SetAlpha(alpha);
        SetScale(scale, scale);
        SetRotation(degrees);
        SetMaskColor(mask.red, mask.green, mask.blue);
    };
    setState({10, 20, 30}, BLEND_ALPHA, 0.5f, 2, 90, {40, 50, 60});
    SaveDrawingState();
    setState({255, 255, 255}, BLEND_MASK, 1, 1, 0, {0, 0, 0});
    RestoreDrawingState();
    fillScreen(background);
    DrawRect(60, 60, 2, 1);
    // Scaled to 4 x 2 and turned a quarter clockwise about (60, 60): columns 58 and 59, rows
    // 60 to 63, half of (10, 20, 30) over the background.
    EXPECT_TRUE(nearly(screenPixel(59, 63), {105, 60, 15})) << screenPixel(59, 63);
    EXPECT_EQ(screenPixel(60, 60), background);
    EXPECT_EQ(screenPixel(59, 64), background);
    DrawPixmap(solidPixmap(1, 1, {40, 50, 60}), 0, 0);
    ImageRef grabbed = CreateImage(1, 1, 1, IMAGE_MASKED);
    GrabImage(grabbed, 0, 0);
    EXPECT_EQ(LockImage(grabbed)->at(0, 0)[3], 0);  // the saved mask colour
}

TEST_F(BlendTest, SquareBlendsLikeItsRectangle) {
    // A 3 x 3 square beside the same square drawn as three 3 x 1 rectangles.
    struct squareCase {
        const char* what;
        int blend;
        float alpha;
    };
    const squareCase cases[] = {
        {"opaque, alpha blend", BLEND_ALPHA, 1},
        {"opaque, mask blend", BLEND_MASK, 1},
        {"translucent, alpha blend", BLEND_ALPHA, 0.4f},
        {"translucent, mask blend kept", BLEND_MASK, 0.6f},
        {"translucent, mask blend dropped", BLEND_MASK, 0.3f},
    };
    for (const squareCase& c : cases) {
        fillScreen({0, 40, 200});
        SetBlend(c.blend);
        SetAlpha(c.alpha);
        SetColor(250, 120, 10);
        DrawRect(10, 10, 3, 3);
        for (int row = 0; row < 3; ++row) DrawRect(20, float(10 + row), 3, 1);
        for (int y = 9; y < 14; ++y) {
            for (int x = 9; x < 14; ++x) {
                EXPECT_EQ(screenPixel(x, y), screenPixel(x + 10, y)) << c.what << " at " << x << ", " << y;
            }
        }
        SetAlpha(1);
    }
    EXPECT_EQ(screenPixel(11, 11), (rgb{0, 40, 200})) << "the last case draws nothing";
}

TEST_F(BlendTest, SquareOnTheOneBeforeBlendsOverItUnlessOpaque) {
    // Squares in a row on the same pixels: an opaque one hides the one before it whole, a
    // translucent one mixes with it.
    struct stackCase {
        const char* what;
        float firstAlpha, secondAlpha;
        rgb expected;
    };
    const stackCase cases[] = {
        {"opaque on opaque", 1, 1, {0, 0, 255}},
        {"translucent on opaque", 1, 0.5f, {128, 0, 127}},
        {"opaque on translucent", 0.5f, 1, {0, 0, 255}},
        {"translucent on translucent", 0.5f, 0.5f, {64, 0, 128}},
    };
    for (const stackCase& c : cases) {
        Cls();
        SetBlend(BLEND_ALPHA);
        SetAlpha(c.firstAlpha);
        SetColor(255, 0, 0);
        DrawRect(50, 50, 3, 3);
        SetAlpha(c.secondAlpha);
        SetColor(0, 0, 255);
        DrawRect(50, 50, 3, 3);
        SetAlpha(1);
        EXPECT_TRUE(nearly(screenPixel(51, 51), c.expected)) << c.what << ": " << screenPixel(51, 51);
    }
}
