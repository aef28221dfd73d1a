// The built-in font's glyph table: which codes have glyphs, and the shape rules the countdown
// and the credits rely on (empty margins, one baseline, distinct and readable glyphs).
#include "platform/builtin_font.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <string>

namespace {

bool pixel(int code, int x, int y) { return builtinFontGlyph(code)[y] & (0x80 >> x); }

int inkInRow(int code, int y) { return std::popcount(unsigned(builtinFontGlyph(code)[y])); }

int firstInkRow(int code) {
    for (int y = 0; y < builtinFontHeight; ++y)
        if (inkInRow(code, y) > 0) return y;
    return -1;
}

int lastInkRow(int code) {
    for (int y = builtinFontHeight - 1; y >= 0; --y)
        if (inkInRow(code, y) > 0) return y;
    return -1;
}

int differingPixels(int a, int b) {
    int count = 0;
    for (int y = 0; y < builtinFontHeight; ++y)
        count += std::popcount(unsigned(builtinFontGlyph(a)[y] ^ builtinFontGlyph(b)[y]));
    return count;
}

std::string name(int code) { return "code " + std::to_string(code) + " '" + char(code) + "'"; }

}  // namespace

TEST(BuiltinFont, GlyphsExistExactlyForCodes32To127) {
    struct Case {
        int code;
        bool hasGlyph;
    };
    const Case cases[] = {
        {INT_MIN, false}, {-1, false}, {0, false},   {31, false},     {32, true},
        {127, true},      {128, false}, {255, false}, {INT_MAX, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(builtinFontGlyph(c.code) != nullptr, c.hasGlyph) << "code " << c.code;
    }
}

TEST(BuiltinFont, SpaceIsEmptyAndEveryOtherPrintableHasInk) {
    for (int y = 0; y < builtinFontHeight; ++y) EXPECT_EQ(inkInRow(' ', y), 0) << "row " << y;
    for (int code = 33; code <= 126; ++code) {
        EXPECT_NE(firstInkRow(code), -1) << name(code);
    }
}

TEST(BuiltinFont, PrintableGlyphsArePairwiseDistinct) {
    for (int a = 32; a <= 126; ++a)
        for (int b = a + 1; b <= 126; ++b)
            EXPECT_GT(differingPixels(a, b), 0) << name(a) << " and " << name(b);
}

// The right column keeps neighbours in a line apart. The credit lines stand 15 pixels apart,
// so one line's bottom row lands on the next line's row 0: with rows 0 and 1 empty a
// descender above still leaves one blank row before the tallest glyph below.
TEST(BuiltinFont, RightColumnAndTopTwoRowsStayEmpty) {
    for (int code = builtinFontFirst; code <= builtinFontLast; ++code) {
        for (int y = 0; y < builtinFontHeight; ++y)
            EXPECT_FALSE(pixel(code, builtinFontWidth - 1, y)) << name(code) << " row " << y;
        EXPECT_EQ(inkInRow(code, 0), 0) << name(code);
        EXPECT_EQ(inkInRow(code, 1), 0) << name(code);
    }
}

// An L drawn mirrored would lose its left stem to bit 0; drawn upside down, its foot would
// come first.
TEST(BuiltinFont, GlyphsAreStoredUprightAndUnmirrored) {
    const int top = firstInkRow('L');
    const int bottom = lastInkRow('L');
    ASSERT_LT(top, bottom);
    for (int y = top; y <= bottom; ++y) EXPECT_TRUE(pixel('L', 0, y)) << "row " << y;
    EXPECT_GT(inkInRow('L', bottom), inkInRow('L', top));
}

// Rows 3 to 12 leave three empty rows above and below, so at the countdown's 5x the digits
// sit centred in their 80-pixel cells; a glyph a row off would jump as the count changes.
TEST(BuiltinFont, DigitsAndCapitalsShareOneCentredBody) {
    for (char code : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ")) {
        EXPECT_EQ(firstInkRow(code), 3) << name(code);
        EXPECT_EQ(lastInkRow(code), 12) << name(code);
    }
}

TEST(BuiltinFont, OnlyGJPQYDescendBelowTheBaseline) {
    const std::string descenders = "gjpqy";
    for (int code = 'a'; code <= 'z'; ++code) {
        const bool descends = lastInkRow(code) > 12;
        EXPECT_EQ(descends, descenders.find(char(code)) != std::string::npos) << name(code);
    }
}

// Glyphs that are easy to mistake for each other, hexadecimal digits above all, must differ
// by more than a corner pixel or two.
TEST(BuiltinFont, LookalikesDifferByAtLeastFourPixels) {
    const char* pairs[] = {"0O", "0D", "8B", "1l", "1I", "lI", "1|", "l|", "I|", "5S", "2Z", "6G", "CG"};
    for (const char* pair : pairs) {
        EXPECT_GE(differingPixels(pair[0], pair[1]), 4) << pair;
    }
}
