// Draw calls: a whole intro-like frame in very few, and exactly the changes that must split
// the batch doing so.
#include "graphics_test_pixels.h"

#include <functional>

namespace {

// The draw calls a piece of drawing costs, its batch forced out at the end by a read.
int drawCallsOf(const std::function<void()>& draw) {
    int before = DrawCallsThisFrame();
    draw();
    GrabPixmap(0, 0, 1, 1);
    return DrawCallsThisFrame() - before;
}

ImageRef nearestImage() { return ImageFromPixmap(solidPixmap(16, 13, {33, 145, 177}), IMAGE_MASKED); }
ImageRef filteredImage() { return ImageFromPixmap(solidPixmap(16, 13, {200, 0, 0}), IMAGE_DEFAULT_FLAGS); }

using BatchTest = GraphicsTest;

}  // namespace

TEST_F(BatchTest, IntroFrameTakesAtMostFourDrawCalls) {
    std::vector<ImageRef> rows;
    for (int r = 0; r < 104; ++r) rows.push_back(ImageFromPixmap(solidPixmap(450, 1, {r, 90, 160}), IMAGE_MASKED));
    ImageRef glyph = nearestImage();
    CenterImageHandle(glyph);
    SetBlend(BLEND_ALPHA);
    Flip();

    Cls();
    for (int i = 0; i < 5430; ++i) {
        SetColor(i % 256, i % 256, i % 256);
        DrawRect(float(i * 37 % 1024), float(i * 91 % 576), 3, 3);
    }
    SetColor(255, 255, 255);
    SetScale(5, 5);
    DrawText("00038240", 352, 350);
    SetScale(1, 1);
    for (int strip = 0; strip < 157; ++strip) DrawImage(rows[size_t(strip % 104)], 287.3f + float(strip % 7), float(180 + strip));
    SetScale(3, 3);
    for (int i = 0; i < 23; ++i) {
        SetRotation(float(i * 15));
        SetAlpha(i == 11 ? 0.25f : 1.0f);  // a glyph fading mid-run
        DrawImage(glyph, float(48 * i + 8), 490);
    }
    SetAlpha(1);
    SetScale(1, 1);
    SetRotation(0);
    DrawText("Shit Code - vosk/Tivrel", 425, 450);
    DrawText("Music - pilo/Vantiro & Krellu/Lumbra", 372, 465);
    DrawText("Font - Oskt/QKD", 460, 480);
    Flip();
    EXPECT_LE(DrawCallsLastFrame(), 4);
    EXPECT_GE(DrawCallsLastFrame(), 1);
    EXPECT_EQ(DrawCallsThisFrame(), 0);
}

TEST_F(BatchTest, OnlyChangesOfTextureBlendKindOrBufferAccessSplitTheBatch) {
    ImageRef nearest = nearestImage();
    ImageRef filtered = filteredImage();
    ImageRef row = ImageFromPixmap(solidPixmap(40, 1, {70, 80, 90}), IMAGE_MASKED);
    struct splitCase {
        const char* what;
        std::function<void()> draw;
        int calls;
    };
    const splitCase cases[] = {
        {"rectangles, images and text of one kind", [&] {
             DrawRect(0, 0, 4, 3);
             DrawImage(nearest, 10, 10);
             SetRotation(45);
             SetColor(1, 2, 3);
             DrawText("Tivrel", 10, 40);
         }, 1},
        {"blend changed and back", [&] {
             SetBlend(BLEND_ALPHA);
             DrawRect(0, 0, 4, 3);
             SetBlend(BLEND_MASK);
             DrawRect(5, 0, 4, 3);
             SetBlend(BLEND_ALPHA);
             DrawRect(10, 0, 4, 3);
         }, 3},
        {"squares among other drawing, of two sizes", [&] {
             DrawRect(0, 0, 3, 3);
             DrawRect(5, 0, 2, 2);
             DrawImage(nearest, 10, 10);
             DrawRect(40, 0, 3, 3);
         }, 1},
        {"alpha blend turning translucent", [&] {
             SetBlend(BLEND_ALPHA);
             DrawRect(0, 0, 4, 3);
             DrawText("opaque", 0, 10);
             SetAlpha(0.5f);
             DrawRect(5, 0, 4, 3);
             SetAlpha(1);
             DrawRect(10, 0, 4, 3);
             DrawImage(nearest, 10, 10);
         }, 1},
        {"alpha blend of an image with translucent pixels", [&] {
             SetBlend(BLEND_ALPHA);
             DrawRect(0, 0, 4, 3);
             DrawImage(ImageFromPixmap(solidPixmap(2, 2, {1, 2, 3}, 128), IMAGE_MASKED), 10, 10);
         }, 1},
        {"pixel rows together, five on one line", [&] {
             for (int i = 0; i < 5; ++i) DrawImage(row, float(3 * i), 7);
             DrawImage(row, 6, 2);
         }, 1},
        {"pixel rows between other drawing", [&] {
             DrawRect(0, 0, 4, 3);
             DrawImage(row, 0, 10);
             DrawRect(0, 20, 4, 3);
         }, 3},
        {"rows not drawn as they are", [&] {
             DrawRect(0, 0, 4, 3);
             DrawRect(0, 10, 40, 1);
             SetColor(200, 200, 200);
             DrawImage(row, 0, 10);
         }, 1},
        {"translucent squares in another blend", [&] {
             SetAlpha(0.5f);
             SetBlend(BLEND_ALPHA);
             DrawRect(0, 0, 3, 3);
             SetBlend(BLEND_MASK);
             DrawRect(5, 0, 3, 3);
             SetAlpha(1);
         }, 2},
        {"filtered image between nearest ones", [&] {
             DrawImage(nearest, 0, 0);
             DrawImage(filtered, 20, 0);
             DrawImage(nearest, 40, 0);
         }, 3},
        {"rectangle joins a filtered image", [&] {
             DrawImage(filtered, 20, 0);
             DrawRect(0, 0, 4, 3);
         }, 1},
        {"pixel copy in between", [&] {
             DrawRect(0, 0, 3, 3);
             DrawPixmap(solidPixmap(2, 2, {1, 1, 1}), 50, 50);
             DrawRect(5, 0, 3, 3);
         }, 2},
        {"grab in between", [&] {
             DrawRect(0, 0, 3, 3);
             GrabImage(CreateImage(2, 2), 0, 0);
             DrawRect(5, 0, 3, 3);
         }, 2},
        {"clear drops what it would cover; squares after it are painted in memory", [&] {
             DrawRect(0, 0, 3, 3);
             Cls();
             DrawRect(5, 0, 3, 3);
             DrawRect(9, 0, 3, 3);
         }, 0},
        {"painted squares, then other drawing and squares over it", [&] {
             Cls();
             DrawRect(5, 0, 3, 3);
             DrawImage(nearest, 10, 10);
             DrawRect(9, 0, 3, 3);
         }, 1},
        {"nothing drawn", [] {}, 0},
    };
    for (const splitCase& c : cases) {
        SetBlend(BLEND_MASK);
        SetRotation(0);
        SetAlpha(1);
        SetColor(255, 255, 255);
        EXPECT_EQ(drawCallsOf(c.draw), c.calls) << c.what;
    }
}

TEST_F(BatchTest, WithoutBatchingEveryPrimitiveIsItsOwnDrawCall) {
    SetBatching(false);
    EXPECT_EQ(drawCallsOf([] {
        for (int i = 0; i < 10; ++i) DrawRect(float(4 * i), 0, 3, 3);
        DrawText("abc", 0, 20);
    }), 11);
    SetBatching(true);
    EXPECT_EQ(drawCallsOf([] {
        for (int i = 0; i < 10; ++i) DrawRect(float(4 * i), 0, 3, 3);
    }), 1);
}

TEST_F(BatchTest, LaterDrawsCoverEarlierOnesAcrossSplits) {
    // Blue at half alpha, red masked, then green at half alpha, all on one pixel: the order
    // survives the flushes between blend modes.
    SetBlend(BLEND_ALPHA);
    SetAlpha(0.5f);
    SetColor(0, 0, 255);
    DrawRect(10, 10, 1, 1);
    SetBlend(BLEND_MASK);
    SetAlpha(1);
    SetColor(255, 0, 0);
    DrawRect(10, 10, 1, 1);
    SetBlend(BLEND_ALPHA);
    SetAlpha(0.5f);
    SetColor(0, 255, 0);
    DrawRect(10, 10, 1, 1);
    EXPECT_TRUE(nearly(screenPixel(10, 10), {128, 128, 0})) << screenPixel(10, 10);
}
