// Writes a preview sheet of the built-in font as a PNG: the hexadecimal digits and a countdown
// at the intro's 5x, the credit lines at 1x and 2x as they stand on screen, and every glyph
// at 1x, 2x and 4x. White on black, like the intro.
#include "platform/builtin_font.h"

#include <png.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Sheet {
    int width;
    int height;
    std::vector<uint8_t> grey;  // one byte per pixel, 0 or 255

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
                if (x >= 0 && x < width && y >= 0 && y < height) grey[size_t(y) * width + x] = 255;
    }
};

bool writePng(const Sheet& sheet, const char* path) {
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, sheet.width, sheet.height, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < sheet.height; ++y) png_write_row(png, &sheet.grey[size_t(y) * sheet.width]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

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
    Sheet sheet{1024, 1000, std::vector<uint8_t>(1024 * 1000)};
    sheet.text("01234567", 32, 16, 5);
    sheet.text("89ABCDEF", 32, 112, 5);
    sheet.text("00038240", 352, 208, 5);

    // The credits at their on-screen spacing of 15 pixels, then twice as large.
    sheet.text("Shit Code - vosk/Tivrel", 425 - 352 + 32, 310, 1);
    sheet.text("Music - pilo/Vantiro & Krellu/Lumbra", 372 - 352 + 32, 325, 1);
    sheet.text("Font - Oskt/QKD", 460 - 352 + 32, 340, 1);
    sheet.text("Shit Code - vosk/Tivrel", 32, 370, 2);
    sheet.text("Music - pilo/Vantiro & Krellu/Lumbra", 32, 400, 2);
    sheet.text("Font - Oskt/QKD", 32, 430, 2);

    const std::string printable = allGlyphs(builtinFontFirst, builtinFontLast);
    sheet.text(printable.substr(0, 48), 32, 470, 1);
    sheet.text(printable.substr(48), 32, 486, 1);
    sheet.text(printable.substr(0, 48), 32, 510, 2);
    sheet.text(printable.substr(48), 32, 542, 2);
    for (int line = 0; line < 4; ++line) sheet.text(printable.substr(line * 24, 24), 32, 584 + line * 64, 4);

    if (!writePng(sheet, argv[1])) {
        std::fprintf(stderr, "font_preview: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
