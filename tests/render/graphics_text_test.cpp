// The built-in font: glyph pixels, the advance along the turned x axis, and codes that are
// skipped without advancing.
#include "graphics_test_pixels.h"

#include "platform/builtin_font.h"

#include <string>

namespace {

bool bitSet(int code, int x, int y) { return (builtinFontGlyph(code)[y] >> (7 - x)) & 1; }

// The number of pixels of a cell that differ from the glyph drawn in `color` at `scale`,
// with its top-left pixel at (left, top).
int glyphMismatches(int code, int left, int top, int scale, rgb color) {
    PixmapRef shown = GrabPixmap(left, top, 8 * scale, 16 * scale);
    int wrong = 0;
    for (int y = 0; y < 16 * scale; ++y) {
        for (int x = 0; x < 8 * scale; ++x) {
            rgb expected = bitSet(code, x / scale, y / scale) ? color : rgb{0, 0, 0};
            if (pixelAt(shown, x, y) != expected) ++wrong;
        }
    }
    return wrong;
}

PixmapRef drawnAt(std::string_view text, float x, float y) {
    Cls();
    DrawText(text, x, y);
    return GrabPixmap(0, 0, 400, 200);
}

using TextTest = GraphicsTest;

}  // namespace

TEST_F(TextTest, GlyphsShowTheirBitsInTheColour) {
    SetColor(255, 255, 0);
    SetBlend(BLEND_ALPHA);
    DrawText("A#~", 100, 100);
    EXPECT_EQ(glyphMismatches('A', 100, 100, 1, {255, 255, 0}), 0);
    EXPECT_EQ(glyphMismatches('#', 108, 100, 1, {255, 255, 0}), 0);
    EXPECT_EQ(glyphMismatches('~', 116, 100, 1, {255, 255, 0}), 0);
}

TEST_F(TextTest, ScaleFiveGivesSharpBlocksAndAdvancesForty) {
    // The countdown: eight digits at scale 5 from (352, 350), each 40 x 80.
    SetScale(5, 5);
    SetBlend(BLEND_ALPHA);
    DrawText("0003824F", 352, 350);
    const std::string digits = "0003824F";
    for (size_t i = 0; i < digits.size(); ++i) {
        EXPECT_EQ(glyphMismatches(digits[i], 352 + 40 * int(i), 350, 5, {255, 255, 255}), 0) << "digit " << i;
    }
}

TEST_F(TextTest, CodesOutsideTheFontAreSkippedWithoutAdvancing) {
    PixmapRef reference = drawnAt("AB", 100, 100);
    const std::string skipped[] = {std::string("A\x1f" "B"), std::string("\x01" "AB"), std::string("A\x80" "B"),
                                   std::string("AB\xff"), std::string("A\0B", 3)};
    for (const std::string& text : skipped) {
        EXPECT_EQ(drawnAt(text, 100, 100)->pixels, reference->pixels) << "text of " << text.size() << " bytes";
    }
    // Space and code 127 are in the font and move the pen on.
    EXPECT_EQ(drawnAt(" B", 100, 100)->pixels, drawnAt("B", 108, 100)->pixels);
    EXPECT_EQ(drawnAt("\x7f" "B", 100, 100)->pixels, [] {
        Cls();
        DrawText("\x7f", 100, 100);
        DrawText("B", 108, 100);
        return GrabPixmap(0, 0, 400, 200);
    }()->pixels);
}

TEST_F(TextTest, TurnedTextAdvancesAlongItsOwnAxis) {
    // A quarter turn clockwise: the pen moves down the screen, and the cell's pixel (x, y)
    // lands at (199 - y, 100 + x).
    SetRotation(90);
    PixmapRef turned = drawnAt("AB", 200, 100);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
            rgb expectedA = bitSet('A', x, y) ? rgb{255, 255, 255} : rgb{0, 0, 0};
            rgb expectedB = bitSet('B', x, y) ? rgb{255, 255, 255} : rgb{0, 0, 0};
            EXPECT_EQ(pixelAt(turned, 199 - y, 100 + x), expectedA) << x << ", " << y;
            EXPECT_EQ(pixelAt(turned, 199 - y, 108 + x), expectedB) << x << ", " << y;
        }
    }
}
