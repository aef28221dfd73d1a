// The scroller font's layout, shared by the intro, which cuts the font image into glyphs, and
// the generator in tools/font, which draws the image: cells of 16 x 13 pixels packed left to
// right and top to bottom, cell n holding character n of fontMap.
#pragma once

#include <cstdint>
#include <string_view>

// Space and the lower-case letters, the scroll text's control codes, have empty cells.
constexpr std::string_view fontMap = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.:'\"?!_-, abcdefghijklmnopqrstuvwxyz";
constexpr int glyphWidth = 16;
constexpr int glyphHeight = 13;

// The colour of the font image wherever no glyph is drawn (magenta), which the intro masks away.
struct fontColour {
    uint8_t red, green, blue;
};
constexpr fontColour fontMaskColour{255, 0, 255};

struct fontCellCorner {
    int x;
    int y;
};

// Cell n's top-left corner in a font image `imageWidth` pixels wide: the cells follow the
// image's width, whatever it is.
constexpr fontCellCorner fontCell(int n, int imageWidth) {
    return {glyphWidth * n % imageWidth, glyphWidth * n / imageWidth * glyphHeight};
}
