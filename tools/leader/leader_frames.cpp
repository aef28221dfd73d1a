// Draws the part of a broadcast leader that is ours, in the scroller's own font, as raw frames
// of the intro's size and layout on standard output, ready to go in front of the stream
// build's frames: the slate, a clock counting the seconds to the programme, then black.
//
//   leader_frames RATE SLATE CLOCK BLACK TITLE [LINE...]
//
// RATE is frames per second; SLATE, CLOCK and BLACK are whole seconds. The slate shows TITLE
// large and each LINE under it. The clock shows the seconds left until the programme, which
// starts when the black ends, and a ring of dots that fills as each second passes.
#include "assets/assets.h"
#include "stage/screen.h"
#include "text/font_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Canvas {
    Pixmap pixels{screenWidth, screenHeight};

    void clear() {
        for (size_t i = 0; i < pixels.pixels.size(); i += 4) {
            pixels.pixels[i] = pixels.pixels[i + 1] = pixels.pixels[i + 2] = 0;
            pixels.pixels[i + 3] = 255;
        }
    }

    void fill(int x0, int y0, int size, uint8_t level) {
        for (int y = y0; y < y0 + size; ++y)
            for (int x = x0; x < x0 + size; ++x) {
                uint8_t* pixel = pixels.at(x, y);
                pixel[0] = pixel[1] = pixel[2] = level;
            }
    }
};

class Writer {
public:
    explicit Writer(const Pixmap& font) : font(font) {}

    static int width(std::string_view text, int scale) { return int(text.size()) * glyphWidth * scale; }

    // The text with its top-left corner at (x, y), every font pixel a square of scale pixels.
    // Characters the font has no cell for are left as gaps, and so is the font's mask colour.
    void text(Canvas& canvas, std::string_view text, int x, int y, int scale) const {
        for (char c : text) {
            const size_t n = fontMap.find(c);
            if (n != std::string_view::npos) glyph(canvas, fontCell(int(n), font.width), x, y, scale);
            x += glyphWidth * scale;
        }
    }

private:
    void glyph(Canvas& canvas, fontCellCorner cell, int x0, int y0, int scale) const {
        for (int gy = 0; gy < glyphHeight; ++gy)
            for (int gx = 0; gx < glyphWidth; ++gx) {
                const uint8_t* from = font.at(cell.x + gx, cell.y + gy);
                if (from[0] == fontMaskColour.red && from[1] == fontMaskColour.green && from[2] == fontMaskColour.blue) {
                    continue;
                }
                for (int y = y0 + gy * scale; y < y0 + (gy + 1) * scale; ++y)
                    for (int x = x0 + gx * scale; x < x0 + (gx + 1) * scale; ++x) {
                        if (x < 0 || y < 0 || x >= screenWidth || y >= screenHeight) continue;
                        uint8_t* to = canvas.pixels.at(x, y);
                        to[0] = from[0], to[1] = from[1], to[2] = from[2];
                    }
            }
    }

    const Pixmap& font;
};

void drawSlate(Canvas& canvas, const Writer& writer, const std::vector<std::string>& lines) {
    canvas.clear();
    writer.text(canvas, lines[0], (screenWidth - Writer::width(lines[0], 4)) / 2, 96, 4);
    // The other lines share one left edge, which centres the longest of them.
    int longest = 0;
    for (size_t n = 1; n < lines.size(); ++n) longest = std::max(longest, Writer::width(lines[n], 2));
    for (size_t n = 1; n < lines.size(); ++n) {
        writer.text(canvas, lines[n], (screenWidth - longest) / 2, 216 + int(n - 1) * 44, 2);
    }
}

// secondsLeft: the time until the programme starts, more than 0.
void drawClock(Canvas& canvas, const Writer& writer, double secondsLeft) {
    canvas.clear();
    const int whole = int(std::ceil(secondsLeft));
    const std::string number = std::to_string(whole);
    constexpr int scale = 8;
    writer.text(canvas, number, screenCentreX - Writer::width(number, scale) / 2, screenCentreY - glyphHeight * scale / 2,
                scale);
    // 60 dots clockwise from the top; those of the second gone by so far are lit.
    constexpr int dots = 60;
    constexpr double radius = 200;
    constexpr int dotSize = 6;
    const int lit = int((whole - secondsLeft) * dots);
    for (int n = 0; n < dots; ++n) {
        const double angle = 2 * std::numbers::pi * n / dots;
        const int x = screenCentreX + int(std::lround(radius * std::sin(angle))) - dotSize / 2;
        const int y = screenCentreY - int(std::lround(radius * std::cos(angle))) - dotSize / 2;
        canvas.fill(x, y, dotSize, n < lit ? 255 : 64);
    }
}

bool put(const Canvas& canvas) {
    return std::fwrite(canvas.pixels.pixels.data(), 1, canvas.pixels.pixels.size(), stdout) ==
           canvas.pixels.pixels.size();
}

int wholeNumber(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return *text != '\0' && *end == '\0' && value >= 0 && value <= 3600 ? int(value) : -1;
}

}  // namespace

int main(int argc, char** argv) {
    const int rate = argc >= 6 ? wholeNumber(argv[1]) : -1;
    const int slate = argc >= 6 ? wholeNumber(argv[2]) : -1;
    const int clock = argc >= 6 ? wholeNumber(argv[3]) : -1;
    const int black = argc >= 6 ? wholeNumber(argv[4]) : -1;
    if (rate <= 0 || slate < 0 || clock < 0 || black < 0) {
        std::fprintf(stderr, "usage: leader_frames RATE SLATE CLOCK BLACK TITLE [LINE...]\n");
        return 2;
    }
    registerAssets();
    const PixmapRef font = loadImageAsset(introAsset::font);
    const Writer writer(*font);
    const std::vector<std::string> lines(argv + 5, argv + argc);
    Canvas canvas;

    bool written = true;
    drawSlate(canvas, writer, lines);
    for (int frame = 0; frame < slate * rate && written; ++frame) written = put(canvas);
    for (int frame = 0; frame < clock * rate && written; ++frame) {
        drawClock(canvas, writer, double((clock + black) * rate - frame) / rate);
        written = put(canvas);
    }
    canvas.clear();
    for (int frame = 0; frame < black * rate && written; ++frame) written = put(canvas);
    if (!written || std::fflush(stdout) != 0) {
        std::perror("leader_frames: cannot write the frames");
        return 1;
    }
    return 0;
}
