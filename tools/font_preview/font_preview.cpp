// Writes a preview sheet of the built-in font as a PNG: the hexadecimal digits and the first
// count at the intro's scale, the credit lines at 1x and 2x as they stand on screen, and every
// glyph at 1x, 2x and 4x. White on black, like the intro; the count, the credits and where they
// stand come from the intro's own code.
#include "platform/builtin_font.h"
#include "platform/pixmap.h"
#include "stage/cues.h"
#include "text/countdown.h"

#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>

namespace {

struct Sheet {
    Pixmap pixels;

    Sheet(int width, int height) : pixels(width, height) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) pixels.at(x, y)[3] = 255;
    }

    void text(std::string_view s, int x, int y, int scale) {
        for (char c : s) {
            const uint8_t* rows = builtinFontGlyph(static_cast<unsigned char>(c));
            if (!rows) continue;
            for (int gy = 0; gy < builtinFontHeight; ++gy)
                for (int gx = 0; gx < builtinFontWidth; ++gx)
                    if (rows[gy] & (0x80 >> gx)) fill(x + gx * scale, y + gy * scale, scale);
            x += builtinFontWidth * scale;
        }
    }

    void fill(int x0, int y0, int size) {
        for (int y = y0; y < y0 + size; ++y)
            for (int x = x0; x < x0 + size; ++x)
                if (x >= 0 && x < pixels.width && y >= 0 && y < pixels.height) {
                    uint8_t* pixel = pixels.at(x, y);
                    pixel[0] = pixel[1] = pixel[2] = 255;
                }
    }
};

std::string allGlyphs(int first, int last) {
    std::string s;
    for (int code = first; code <= last; ++code) s += char(code);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: font_preview <output.png>\n");
        return 2;
    }
    Sheet sheet(1024, 1000);
    const int countX = int(countdownX);
    sheet.text("01234567", 32, 16, countdownScale);
    sheet.text("89ABCDEF", 32, 112, countdownScale);
    sheet.text(countdownText(int32_t(timelineMs)), countX, 208, countdownScale);

    // The credits at their on-screen spacing, moved left by the count's margin and up by 140
    // pixels, then twice as large.
    for (const CreditLine& line : credits) sheet.text(line.text, int(line.x) - countX + 32, int(line.y) - 140, 1);
    for (int n = 0; n < int(std::size(credits)); ++n) sheet.text(credits[n].text, 32, 370 + 30 * n, 2);

    const std::string printable = allGlyphs(builtinFontFirst, builtinFontLast);
    sheet.text(printable.substr(0, 48), 32, 470, 1);
    sheet.text(printable.substr(48), 32, 486, 1);
    sheet.text(printable.substr(0, 48), 32, 510, 2);
    sheet.text(printable.substr(48), 32, 542, 2);
    for (int line = 0; line < 4; ++line) sheet.text(printable.substr(line * 24, 24), 32, 584 + line * 64, 4);

    std::string error;
    if (!SavePixmapAsPng(std::make_shared<Pixmap>(std::move(sheet.pixels)), argv[1], 9, &error)) {
        std::fprintf(stderr, "font_preview: cannot write %s\n", error.c_str());
        return 1;
    }
    return 0;
}
