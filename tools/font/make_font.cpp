// Builds the scroller font image from the hand-drawn glyphs in glyphs.txt.
// Usage: make_font <glyphs.txt> <fontjap2.tga>. The cell grid and the characters' order are
// the intro's own (text/font_layout.h), so the image is drawn as the intro cuts it.
#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "text/font_layout.h"
#include "tools/tga_writer.h"

namespace {

// The characters before the space are drawn; the space and the control codes after it have
// empty cells.
constexpr std::string_view drawnGlyphs = fontMap.substr(0, fontMap.find(' '));

constexpr int imageWidth = 320;
constexpr int imageHeight = 200;
// The cell's last line stays empty so neighbouring rows of cells never touch.
constexpr int drawnRows = glyphHeight - 1;

constexpr rgb magentaKey{fontMaskColour.red, fontMaskColour.green, fontMaskColour.blue};

// One character per colour in glyphs.txt; the blues shade each glyph as if lit from above.
struct paletteEntry {
    char symbol;
    rgb colour;
};
constexpr paletteEntry palette[] = {
    {'.', magentaKey},
    {'#', {33, 145, 177}},
    {'+', {33, 97, 145}},
    {'-', {33, 65, 97}},
};

const rgb* paletteColour(char symbol) {
    for (const paletteEntry& entry : palette)
        if (entry.symbol == symbol) return &entry.colour;
    return nullptr;
}

using glyph = std::array<std::string, drawnRows>;

// Reads blocks of "[c]" followed by 12 rows of 16 palette characters; blank lines between
// blocks are ignored. Returns false after one line on stderr at the first fault.
bool readGlyphs(const char* path, std::map<char, glyph>& glyphs) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path);
        return false;
    }
    std::string line;
    int lineNumber = 0;
    auto fail = [&](const char* what) {
        std::fprintf(stderr, "%s:%d: %s\n", path, lineNumber, what);
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.empty()) continue;
        if (line.size() != 3 || line[0] != '[' || line[2] != ']') return fail("expected [c]");
        const char c = line[1];
        if (drawnGlyphs.find(c) == std::string_view::npos) return fail("not a drawn character");
        if (glyphs.count(c)) return fail("glyph drawn twice");
        glyph rows;
        for (std::string& row : rows) {
            ++lineNumber;
            if (!std::getline(in, row)) return fail("glyph ends early");
            if (row.size() != glyphWidth) return fail("row is not 16 pixels wide");
            for (char symbol : row)
                if (!paletteColour(symbol)) return fail("pixel is not one of . # + -");
        }
        glyphs[c] = rows;
    }
    for (char c : drawnGlyphs) {
        if (!glyphs.count(c)) {
            std::fprintf(stderr, "%s: no glyph for '%c'\n", path, c);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_font <glyphs.txt> <output.tga>\n");
        return 2;
    }
    std::map<char, glyph> glyphs;
    if (!readGlyphs(argv[1], glyphs)) return 1;

    picture image(imageWidth, imageHeight, magentaKey);
    for (size_t n = 0; n < drawnGlyphs.size(); ++n) {
        const fontCellCorner cell = fontCell(int(n), imageWidth);
        const glyph& rows = glyphs[drawnGlyphs[n]];
        for (int y = 0; y < drawnRows; ++y)
            for (int x = 0; x < glyphWidth; ++x)
                image.at(cell.x + x, cell.y + y) = *paletteColour(rows[y][x]);
    }
    return writeTga(image, argv[2]) ? 0 : 1;
}
