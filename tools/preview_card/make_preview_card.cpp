// Makes the picture that a link to the page shows in a preview (1200 x 630, the size link
// previews ask for): one frame of the intro, the logo over the stars, scaled by area to the
// card's width and cut to its height, with the channel's name in the intro's own font. The
// frame comes from the stream build on standard input, so it is the picture the intro shows.
// Usage: tivrel-intro-stream | make_preview_card <preview.png>
#include "platform/builtin_font.h"
#include "platform/pixmap.h"
#include "stage/screen.h"

#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

namespace {

constexpr int cardWidth = 1200;
constexpr int cardHeight = 630;
// Frame 600 of the fixed clock: the logo swaying over the stars, before the countdown and
// the scroller come in.
constexpr int chosenFrame = 600;
// The card is the frame scaled by 75/64 (1024 to 1200 across; 576 to 675 down) less 45 lines.
constexpr int scaleUp = 75;
constexpr int scaleDown = 64;
constexpr int cutTop = 45;

// The intro's frame number `frame` from the stream: it opens with the picture at the music's
// first sample, then frame 0, 1, ...
bool readFrame(std::FILE* stream, int frame, Pixmap& picture) {
    for (int index = -1; index <= frame; ++index) {
        if (std::fread(picture.pixels.data(), 1, picture.pixels.size(), stream) != picture.pixels.size()) return false;
    }
    return true;
}

// For each card column (or row), the share of each frame column under it, in 64ths of the
// card pixel: the card pixel [i, i + 1) covers the frame's [64 i / 75, 64 (i + 1) / 75).
std::vector<std::vector<std::pair<int, int>>> shares(int cardLength) {
    std::vector<std::vector<std::pair<int, int>>> all(cardLength);
    for (int i = 0; i < cardLength; ++i) {
        const int from = i * scaleDown;
        const int to = from + scaleDown;
        for (int c = from / scaleUp; c * scaleUp < to; ++c) {
            const int covered = std::min(to, (c + 1) * scaleUp) - std::max(from, c * scaleUp);
            if (covered > 0) all[i].push_back({c, covered});
        }
    }
    return all;
}

Pixmap scaledAndCut(const Pixmap& frame) {
    const auto columns = shares(cardWidth);
    const auto rows = shares(cardHeight + cutTop);
    Pixmap card(cardWidth, cardHeight);
    for (int y = 0; y < cardHeight; ++y) {
        for (int x = 0; x < cardWidth; ++x) {
            uint8_t* out = card.at(x, y);
            for (int channel = 0; channel < 3; ++channel) {
                int sum = 0;
                for (auto [row, rowShare] : rows[y + cutTop])
                    for (auto [column, columnShare] : columns[x])
                        sum += rowShare * columnShare * frame.at(column, row)[channel];
                out[channel] = uint8_t((sum + scaleDown * scaleDown / 2) / (scaleDown * scaleDown));
            }
            out[3] = 255;
        }
    }
    return card;
}

// White letters of the built-in font, each font pixel a square of `scale`, centred across.
void writeCentred(Pixmap& card, std::string_view text, int scale, int top) {
    int left = (card.width - int(text.size()) * builtinFontWidth * scale) / 2;
    for (char c : text) {
        const uint8_t* rows = builtinFontGlyph(static_cast<unsigned char>(c));
        for (int gy = 0; gy < builtinFontHeight * scale; ++gy)
            for (int gx = 0; gx < builtinFontWidth * scale; ++gx)
                if (rows[gy / scale] & (0x80 >> (gx / scale))) {
                    uint8_t* pixel = card.at(left + gx, top + gy);
                    pixel[0] = pixel[1] = pixel[2] = 255;
                }
        left += builtinFontWidth * scale;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tivrel-intro-stream | make_preview_card <preview.png>\n");
        return 2;
    }
    Pixmap frame(screenWidth, screenHeight);
    if (!readFrame(stdin, chosenFrame, frame)) {
        std::fprintf(stderr, "make_preview_card: the stream ended before frame %d\n", chosenFrame);
        return 1;
    }
    auto card = std::make_shared<Pixmap>(scaledAndCut(frame));
    writeCentred(*card, "TIVREL", 6, 500);
    std::string error;
    if (!SavePixmapAsPng(card, argv[1], 9, &error)) {
        std::fprintf(stderr, "make_preview_card: %s\n", error.c_str());
        return 1;
    }
}
