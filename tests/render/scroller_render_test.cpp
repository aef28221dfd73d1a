// The glyph table and the scroller in the real back buffer: glyphs are their font cells in
// sharp 3 x 3 blocks with the magenta key never showing, characters outside the font are
// black blocks, the cells follow the font's width, and a scroller frame leaves the state clean.
#include "assets/assets.h"
#include "platform/graphics.h"
#include "stage/screen.h"
#include "tests/render/graphics_test_pixels.h"
#include "text/glyph_table.h"
#include "text/scroll_text.h"
#include "text/scroller.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace {

constexpr rgb magenta = {255, 0, 255};
constexpr rgb black = {0, 0, 0};
constexpr rgb white = {255, 255, 255};

// The state the frame loop hands the scroller, on a cleared back buffer.
void frameState() {
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetBlend(BLEND_ALPHA);
    SetScale(1, 1);
    SetRotation(0);
    Cls();
}

class GlyphRender : public testing::Test {
protected:
    static void SetUpTestSuite() {
        registerAssets();
        font = loadImageAsset(introAsset::font);
        // Start-up cuts the font right after the logo, whose red mask colour is still set.
        SetBlend(BLEND_ALPHA);
        SetMaskColor(255, 0, 0);
        glyphTable = buildGlyphTable();
    }
    void SetUp() override { frameState(); }

    // Pixels of the screen that differ from cell n of the font drawn at scale 3 with its
    // centre at (x, y) on black. The handle is (24, 19.5) at that scale: the glyph's top edge
    // falls on the centre of row y - 20, which the fill rule takes.
    static int cellMismatches(const PixmapRef& screen, int n, int x, int y) {
        int cellX = 16 * n % font->width;
        int cellY = 16 * n / font->width * 13;
        int mismatches = 0;
        for (int row = 0; row < 13; ++row) {
            for (int column = 0; column < 16; ++column) {
                rgb source = pixelAt(font, cellX + column, cellY + row);
                rgb expected = source == magenta ? black : source;
                for (int dy = 0; dy < 3; ++dy) {
                    for (int dx = 0; dx < 3; ++dx) {
                        if (pixelAt(screen, x - 24 + 3 * column + dx, y - 20 + 3 * row + dy) != expected) ++mismatches;
                    }
                }
            }
        }
        return mismatches;
    }

    static inline PixmapRef font;
    static inline GlyphTable glyphTable;
};

TEST_F(GlyphRender, VisibleGlyphsAtScaleThreeAreTheirCellsInSharpBlocks) {
    SetScale(3, 3);
    auto place = [](int n) { return std::pair{40 + 64 * (n % 15), 40 + 60 * (n / 15)}; };
    for (int n = 0; n < 45; ++n) {
        auto [x, y] = place(n);
        DrawImage(glyphTable[static_cast<unsigned char>(fontMap[n])], float(x), float(y));
    }
    PixmapRef screen = GrabPixmap(0, 0, screenWidth, screenHeight);
    for (int n = 0; n < 45; ++n) {
        auto [x, y] = place(n);
        EXPECT_EQ(cellMismatches(screen, n, x, y), 0) << "'" << fontMap[n] << "'";
    }
}

// Over a grey ground, so that any trace would show: the invisible characters leave it as it
// was, and the visible ones, blended, never bring magenta into it.
TEST_F(GlyphRender, TheKeyNeverShowsAndBlankCharactersDrawNothing) {
    const rgb grey = {128, 128, 128};
    DrawPixmap(solidPixmap(screenWidth, screenHeight, grey), 0, 0);
    for (int n = 45; n < 72; ++n) {
        SetScale(float(1 + n % 4), float(1 + n % 3));
        SetRotation(float(n * 37));
        SetAlpha(n % 2 ? 0.5f : 1.0f);
        DrawImage(glyphTable[static_cast<unsigned char>(fontMap[n])], float(40 + 36 * (n - 45)), 100);
    }
    PixmapRef blankArea = GrabPixmap(0, 0, screenWidth, 200);
    for (size_t i = 0; i < blankArea->pixels.size(); i += 4) {
        ASSERT_EQ(pixelAt(blankArea, int(i / 4 % screenWidth), int(i / 4 / screenWidth)), grey) << "pixel " << i / 4;
    }

    SetAlpha(0.5f);
    for (int n = 0; n < 45; ++n) {
        SetScale(3, 3);
        SetRotation(float(n * 23));
        DrawImage(glyphTable[static_cast<unsigned char>(fontMap[n])], float(40 + 64 * (n % 15)), float(260 + 80 * (n / 15)));
    }
    PixmapRef screen = GrabPixmap(0, 200, screenWidth, screenHeight - 200);
    int glyphPixels = 0;
    for (int y = 0; y < screen->height; ++y) {
        for (int x = 0; x < screen->width; ++x) {
            rgb p = pixelAt(screen, x, y);
            if (p != grey) ++glyphPixels;
            // Half magenta over grey would be (191, 64, 191); the font's blues keep red low.
            ASSERT_FALSE(p[0] > 150 && p[1] < 100) << x << ", " << 200 + y;
        }
    }
    EXPECT_GT(glyphPixels, 45 * 100);
}

TEST_F(GlyphRender, CharactersOutsideTheFontAreBlackBlocksFromTheirTopLeft) {
    DrawPixmap(solidPixmap(screenWidth, screenHeight, {255, 255, 255}), 0, 0);
    DrawImage(glyphTable['#'], 200, 100);
    DrawImage(glyphTable[0], 300, 100);
    DrawImage(glyphTable[255], 400, 100);
    for (int left : {200, 300, 400}) {
        PixmapRef around = GrabPixmap(left - 1, 99, 18, 15);
        for (int y = 0; y < 15; ++y) {
            for (int x = 0; x < 18; ++x) {
                bool inside = x >= 1 && x <= 16 && y >= 1 && y <= 13;
                EXPECT_EQ(pixelAt(around, x, y), inside ? black : white)
                    << "block at " << left << ": " << left - 1 + x << ", " << 99 + y;
            }
        }
    }
}

// A frame of the line: the window holds "HEEEY!" in slots 7 to 12, phase 0, so slot i's
// centre is at x = 48 i + 8 on y = 490.
TEST_F(GlyphRender, LineFrameDrawsEachCharacterOfTheWindowInItsSlot) {
    const std::string scrollText = buildScrollText();
    ScrollerState scroller{.scrollIndex = 164, .previousTimeCs = 320};
    int32_t starPattern = 0;
    drawScroller(scroller, starPattern, scrollText, glyphTable, 320);
    ASSERT_EQ(scroller.scrollPhase, 0);
    PixmapRef screen = GrabPixmap(0, 0, screenWidth, screenHeight);
    const std::string shown = "HEEEY!";
    for (int k = 0; k < 6; ++k) {
        auto n = int(fontMap.find(shown[k]));
        EXPECT_EQ(cellMismatches(screen, n, 48 * (7 + k) + 8, 490), 0) << "slot " << 7 + k;
    }
}

// A ring frame ends on slot 22 at alpha 14/15 and rotation 76; a frame that reset nothing
// would leave them, and scale 3, to the layers after it.
TEST_F(GlyphRender, ScrollerFrameLeavesAlphaOneScaleOneRotationZeroAndAlphaBlending) {
    const std::string scrollText = buildScrollText();
    SetBlend(BLEND_MASK);
    ScrollerState scroller{.scrollIndex = 1100, .scrollMode = modeRing, .previousTimeCs = 16995 + 14};
    int32_t starPattern = 0;
    drawScroller(scroller, starPattern, scrollText, glyphTable, 16995 + 14);
    ASSERT_EQ(scroller.scrollPhase, 14);

    DrawRect(500, 280, 10, 2);
    PixmapRef around = GrabPixmap(498, 278, 14, 6);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 14; ++x) {
            bool inside = x >= 2 && x < 12 && y >= 2 && y < 4;
            EXPECT_EQ(pixelAt(around, x, y), inside ? white : black) << 498 + x << ", " << 278 + y;
        }
    }
    // Under alpha blending half alpha gives half white; the mask blend would give full white.
    SetAlpha(0.5f);
    DrawRect(500, 300, 4, 4);
    rgb half = pixelAt(GrabPixmap(501, 301, 1, 1), 0, 0);
    EXPECT_NEAR(half[0], 128, 1);
}

// A font image 48 pixels wide holds three cells per row; each cell of this one is a flat
// colour of its own with a magenta top-left pixel.
TEST(GlyphTableCells, FollowTheFontWidth) {
    auto font = std::make_shared<Pixmap>(48, 24 * 13);
    auto cellColor = [](int n) { return rgb{3 * n, 100, 200 - n}; };
    for (int y = 0; y < font->height; ++y) {
        for (int x = 0; x < font->width; ++x) {
            int n = y / 13 * 3 + x / 16;
            rgb color = x % 16 == 0 && y % 13 == 0 ? magenta : cellColor(n);
            uint8_t* p = font->at(x, y);
            p[0] = uint8_t(color[0]);
            p[1] = uint8_t(color[1]);
            p[2] = uint8_t(color[2]);
            p[3] = 255;
        }
    }
    frameState();
    SetMaskColor(255, 0, 0);
    GlyphTable table = buildGlyphTable(font);

    for (int n : {0, 2, 3, 4, 44, 71}) {
        const ImageRef& glyph = table[static_cast<unsigned char>(fontMap[n])];
        SCOPED_TRACE(testing::Message() << "cell " << n << " '" << fontMap[n] << "'");
        EXPECT_EQ(glyph->flags, IMAGE_MASKED);
        EXPECT_EQ(glyph->handleX, 8);
        EXPECT_EQ(glyph->handleY, 6.5);
        PixmapRef pixels = LockImage(glyph);
        UnlockImage(glyph);
        ASSERT_EQ(pixels->width, 16);
        ASSERT_EQ(pixels->height, 13);
        EXPECT_EQ(pixels->at(0, 0)[3], 0);
        EXPECT_EQ(pixelAt(pixels, 1, 0), cellColor(n));
        EXPECT_EQ(pixelAt(pixels, 15, 12), cellColor(n));
        EXPECT_EQ(pixels->at(15, 12)[3], 255);
    }
    const ImageRef& placeholder = table['#'];
    EXPECT_EQ(placeholder->flags, IMAGE_DEFAULT_FLAGS);
    EXPECT_EQ(placeholder->handleX, 0);
    EXPECT_EQ(placeholder->handleY, 0);
    EXPECT_NE(table[0], table[1]);

    // The font drawn for cutting is cleared away again.
    PixmapRef corner = GrabPixmap(0, 0, 48, 24 * 13);
    for (size_t i = 0; i < corner->pixels.size(); i += 4) {
        ASSERT_EQ(corner->pixels[i] | corner->pixels[i + 1] | corner->pixels[i + 2], 0) << "pixel " << i / 4;
    }
}

}  // namespace
