// Squares drawn right after a clear are painted in memory; later ones are drawn by OpenGL.
// Both must give the same pixels, and the painted ones must lie under whatever follows.
#include "graphics_test_pixels.h"

#include <vector>

namespace {

struct square {
    float x, y;
    int size;
    rgb color;
};

// Whole and fractional positions, centres a hair either side of the shifted edge, every
// screen edge, sizes from one pixel to large, and overlaps.
const std::vector<square> squares = {
    {10, 10, 3, {200, 10, 10}},
    {11, 11, 3, {10, 200, 10}},  // over the one before
    {20.3f, 20.7f, 3, {90, 90, 90}},
    {30.5f, 30.5f, 1, {255, 255, 255}},
    {40.5f + 1.0f / 128, 40.5f - 1.0f / 128, 2, {1, 2, 3}},
    {50.5078125f, 50.50781f, 4, {250, 128, 7}},
    {-1.2f, 100, 3, {77, 77, 77}},
    {200, -2.5f, 3, {66, 66, 66}},
    {1022.4f, 300, 3, {55, 55, 55}},
    {500, 574.6f, 3, {44, 44, 44}},
    {1023.4f, 575.4f, 3, {33, 33, 33}},
    {600, 200, 80, {12, 34, 56}},
    {-5, -5, 3, {99, 99, 99}},  // wholly off the screen
};

void drawSquares() {
    for (const square& s : squares) {
        SetColor(s.color.red, s.color.green, s.color.blue);
        DrawRect(s.x, s.y, float(s.size), float(s.size));
    }
}

PixmapRef wholeScreen() { return GrabPixmap(0, 0, screenWidth, screenHeight); }

using SquaresTest = GraphicsTest;

}  // namespace

TEST_F(SquaresTest, PaintedSquaresCoverTheSamePixelsAsDrawnOnes) {
    for (int blend : {BLEND_MASK, BLEND_ALPHA}) {
        SetBlend(blend);
        Cls();
        int calls = DrawCallsThisFrame();
        drawSquares();
        EXPECT_EQ(DrawCallsThisFrame(), calls);
        PixmapRef painted = wholeScreen();
        Cls();
        GrabPixmap(0, 0, 1, 1);  // the clear reaches the back buffer: later squares are drawn
        drawSquares();
        PixmapRef drawn = wholeScreen();
        EXPECT_EQ(painted->pixels, drawn->pixels) << "blend " << blend;
        EXPECT_EQ(pixelAt(painted, 12, 12), (rgb{10, 200, 10}));
        EXPECT_EQ(pixelAt(painted, 10, 10), (rgb{200, 10, 10}));
        EXPECT_EQ(pixelAt(painted, 1023, 575), (rgb{33, 33, 33}));
        EXPECT_EQ(pixelAt(painted, 0, 100), (rgb{77, 77, 77}));
        EXPECT_EQ(pixelAt(painted, 679, 279), (rgb{12, 34, 56}));
        EXPECT_EQ(pixelAt(painted, 680, 280), (rgb{}));
    }
}

TEST_F(SquaresTest, PaintedSquaresLieUnderLaterDrawingAndClearsForgetThem) {
    SetColor(255, 0, 0);
    DrawRect(100, 100, 5, 5);
    SetColor(0, 0, 255);
    DrawRect(102, 102, 4, 3);  // not a square: drawn by OpenGL over the painted one
    SetColor(0, 255, 0);
    DrawRect(101, 101, 2, 2);  // after other drawing, a square is drawn by OpenGL too
    SetBlend(BLEND_ALPHA);
    SetAlpha(0.5f);
    SetColor(255, 255, 255);
    DrawRect(104, 100, 1, 1);  // translucent: mixes with the painted red under it
    EXPECT_EQ(screenPixel(100, 100), (rgb{255, 0, 0}));
    EXPECT_EQ(screenPixel(101, 101), (rgb{0, 255, 0}));
    EXPECT_EQ(screenPixel(102, 102), (rgb{0, 255, 0}));  // the square over the rectangle before it
    EXPECT_EQ(screenPixel(105, 104), (rgb{0, 0, 255}));
    EXPECT_EQ(screenPixel(100, 104), (rgb{255, 0, 0}));
    EXPECT_TRUE(nearly(screenPixel(104, 100), {255, 128, 128}));

    Cls();
    SetAlpha(1);
    SetColor(255, 0, 0);
    DrawRect(200, 200, 3, 3);
    Cls();  // the painted square goes with the frame it was painted on
    Flip();
    EXPECT_EQ(screenPixel(201, 201), (rgb{}));
    EXPECT_EQ(screenPixel(100, 100), (rgb{}));
}

TEST_F(SquaresTest, TranslucentOrMaskedSquaresAfterAClear) {
    SetBlend(BLEND_ALPHA);
    SetAlpha(0.5f);
    SetColor(255, 255, 255);
    DrawRect(10, 10, 3, 3);  // mixes with the clear: drawn by OpenGL
    EXPECT_TRUE(nearly(screenPixel(11, 11), {128, 128, 128}));
    Cls();
    SetBlend(BLEND_MASK);
    SetAlpha(0.25f);
    DrawRect(10, 10, 3, 3);  // masked away
    SetAlpha(1);
    DrawRect(20, 10, 3, 3);
    EXPECT_EQ(screenPixel(11, 11), (rgb{}));
    EXPECT_EQ(screenPixel(21, 11), (rgb{255, 255, 255}));
}
