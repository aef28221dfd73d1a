// The two images as the executable carries them: the TGA layout the loader relies on, the
// key colours that the intro cuts out by exact match, and the rules the artwork keeps so
// that cutting it leaves no gaps, fringes or stray pixels.
#include "assets/assets.h"
#include "platform/blobs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

struct colour {
    int r, g, b;
    auto operator<=>(const colour&) const = default;
};

constexpr colour redKey{255, 0, 0};
constexpr colour magentaKey{255, 0, 255};
constexpr colour lightBlue{33, 145, 177};
constexpr colour midBlue{33, 97, 145};
constexpr colour darkBlue{33, 65, 97};

std::span<const uint8_t> embedded(introAsset asset) {
    registerAssets();
    std::vector<uint8_t> unused;
    std::span<const uint8_t> bytes;
    EXPECT_TRUE(OpenUrl(assetUrl(asset), unused, bytes)) << assetName(asset);
    return bytes;
}

// Reads a 24-bit bottom-up TGA upright: y = 0 is the top row of the picture.
struct tgaPicture {
    std::span<const uint8_t> bytes;
    int width, height;

    explicit tgaPicture(introAsset asset)
        : bytes(embedded(asset)),
          width(bytes[12] | bytes[13] << 8),
          height(bytes[14] | bytes[15] << 8) {}

    colour at(int x, int y) const {
        const size_t offset = 18 + (size_t(height - 1 - y) * width + x) * 3;
        return {bytes[offset + 2], bytes[offset + 1], bytes[offset]};
    }
};

struct imageFormat {
    introAsset asset;
    int width, height;
    size_t fileSize;  // 18-byte header + width * height * 3 + 26-byte footer
};

class ArtworkFile : public testing::TestWithParam<imageFormat> {};

TEST_P(ArtworkFile, HasTheUncompressedTrueColourLayout) {
    const imageFormat& format = GetParam();
    const std::span<const uint8_t> bytes = embedded(format.asset);
    ASSERT_EQ(bytes.size(), format.fileSize);

    const std::array<uint8_t, 18> header = {
        0, 0, 2,  // no id, no colour map, uncompressed true colour
        0, 0, 0, 0, 0, 0, 0, 0, 0,
        uint8_t(format.width & 0xFF), uint8_t(format.width >> 8),
        uint8_t(format.height & 0xFF), uint8_t(format.height >> 8),
        24, 0,  // bottom-up rows, no alpha bits
    };
    EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin()));

    const std::string footer("\0\0\0\0\0\0\0\0TRUEVISION-XFILE.\0", 26);
    EXPECT_EQ(std::string(bytes.end() - 26, bytes.end()), footer);
}

INSTANTIATE_TEST_SUITE_P(BothImages, ArtworkFile,
                         testing::Values(imageFormat{introAsset::logo, 450, 104, 140444},
                                         imageFormat{introAsset::font, 320, 200, 192044}));

constexpr int artworkLeft = 59;
constexpr int artworkRight = 390;

TEST(Logo, ArtworkSpansColumns59To390Exactly) {
    const tgaPicture logo(introAsset::logo);
    auto columnHasArtwork = [&](int x) {
        for (int y = 0; y < logo.height; ++y)
            if (logo.at(x, y) != redKey) return true;
        return false;
    };
    for (int x : {0, 58}) EXPECT_FALSE(columnHasArtwork(x)) << "column " << x;
    for (int x : {59, 390}) EXPECT_TRUE(columnHasArtwork(x)) << "column " << x;
    for (int x : {391, 449}) EXPECT_FALSE(columnHasArtwork(x)) << "column " << x;
    for (int y = 0; y < logo.height; ++y) {
        for (int x = 0; x < logo.width; ++x) {
            if (x >= artworkLeft && x <= artworkRight) continue;
            ASSERT_EQ(logo.at(x, y), redKey) << "pixel " << x << "," << y;
        }
    }
}

// Every row becomes a strip of its own on the drum; an empty one would show as a gap.
TEST(Logo, EveryRowCarriesArtwork) {
    const tgaPicture logo(introAsset::logo);
    for (int y = 0; y < logo.height; ++y) {
        int artwork = 0;
        for (int x = artworkLeft; x <= artworkRight; ++x) artwork += logo.at(x, y) != redKey;
        EXPECT_GT(artwork, 0) << "row " << y;
    }
}

// White, the cool greys of the shading and the near-black outline all have red no stronger
// than green or blue; a pixel smoothed against the red key would.
TEST(Logo, NoArtworkPixelLeansTowardsTheKey) {
    const tgaPicture logo(introAsset::logo);
    for (int y = 0; y < logo.height; ++y) {
        for (int x = 0; x < logo.width; ++x) {
            const colour c = logo.at(x, y);
            if (c == redKey) continue;
            ASSERT_LE(c.r, c.g) << "pixel " << x << "," << y;
            ASSERT_LE(c.r, c.b) << "pixel " << x << "," << y;
        }
    }
}

// The outer edge is one flat near-black: smoothing stays inside the outline.
TEST(Logo, EdgeAgainstTheKeyIsOneHardOutlineColour) {
    const tgaPicture logo(introAsset::logo);
    std::set<colour> edgeColours;
    for (int y = 0; y < logo.height; ++y) {
        for (int x = 0; x < logo.width; ++x) {
            if (logo.at(x, y) == redKey) continue;
            const bool touchesKey = (x > 0 && logo.at(x - 1, y) == redKey) ||
                                    (x + 1 < logo.width && logo.at(x + 1, y) == redKey) ||
                                    (y > 0 && logo.at(x, y - 1) == redKey) ||
                                    (y + 1 < logo.height && logo.at(x, y + 1) == redKey);
            if (touchesKey) edgeColours.insert(logo.at(x, y));
        }
    }
    ASSERT_EQ(edgeColours.size(), 1u);
    const colour outline = *edgeColours.begin();
    EXPECT_LT(std::max({outline.r, outline.g, outline.b}), 48);
}

TEST(Logo, InsideIsSmoothedFromNearWhiteToTheOutline) {
    const tgaPicture logo(introAsset::logo);
    std::set<colour> colours;
    for (int y = 0; y < logo.height; ++y)
        for (int x = 0; x < logo.width; ++x)
            if (logo.at(x, y) != redKey) colours.insert(logo.at(x, y));
    EXPECT_GE(colours.size(), 200u);
    const bool nearWhite = std::any_of(colours.begin(), colours.end(), [](const colour& c) {
        return std::min({c.r, c.g, c.b}) >= 248;
    });
    EXPECT_TRUE(nearWhite);
}

constexpr int cellWidth = 16;
constexpr int cellHeight = 13;
constexpr int visibleCells = 45;  // A-Z, 0-9 and . : ' " ? ! _ - ,
constexpr int fontCells = 72;

struct cell {
    int x, y;
};

// Twenty cells to a row of the 320-pixel image.
cell fontCell(int n) {
    return {cellWidth * n % 320, cellWidth * n / 320 * cellHeight};
}

TEST(Font, HoldsOnlyTheKeyAndTheThreeBlues) {
    const tgaPicture font(introAsset::font);
    std::set<colour> colours;
    for (int y = 0; y < font.height; ++y)
        for (int x = 0; x < font.width; ++x) colours.insert(font.at(x, y));
    EXPECT_EQ(colours, (std::set<colour>{magentaKey, lightBlue, midBlue, darkBlue}));
}

// Space and the lower-case control codes draw as nothing.
TEST(Font, SpaceAndLowerCaseCellsAreEmpty) {
    const tgaPicture font(introAsset::font);
    for (int n = visibleCells; n < fontCells; ++n) {
        const cell c = fontCell(n);
        for (int y = 0; y < cellHeight; ++y)
            for (int x = 0; x < cellWidth; ++x)
                ASSERT_EQ(font.at(c.x + x, c.y + y), magentaKey) << "cell " << n;
    }
}

TEST(Font, EverythingFromLine38DownIsKey) {
    const tgaPicture font(introAsset::font);
    for (int y = 38; y < font.height; ++y)
        for (int x = 0; x < font.width; ++x)
            ASSERT_EQ(font.at(x, y), magentaKey) << "pixel " << x << "," << y;
}

TEST(Font, EachVisibleGlyphIsDrawnAndLeavesItsLastLineEmpty) {
    const tgaPicture font(introAsset::font);
    for (int n = 0; n < visibleCells; ++n) {
        const cell c = fontCell(n);
        int drawn = 0;
        for (int y = 0; y < cellHeight - 1; ++y)
            for (int x = 0; x < cellWidth; ++x) drawn += font.at(c.x + x, c.y + y) != magentaKey;
        EXPECT_GT(drawn, 0) << "cell " << n;
        for (int x = 0; x < cellWidth; ++x)
            EXPECT_EQ(font.at(c.x + x, c.y + cellHeight - 1), magentaKey) << "cell " << n;
    }
}

// Light from above: down any column of a glyph the light blue never returns below the mid
// blue, and the dark blue only falls as a drop edge, below and right of a lit pixel.
TEST(Font, ShadingIsLitFromAbove) {
    const tgaPicture font(introAsset::font);
    for (int n = 0; n < visibleCells; ++n) {
        const cell c = fontCell(n);
        for (int x = 0; x < cellWidth; ++x) {
            bool midSeen = false;
            for (int y = 0; y < cellHeight; ++y) {
                const colour p = font.at(c.x + x, c.y + y);
                if (p == midBlue) midSeen = true;
                EXPECT_FALSE(midSeen && p == lightBlue) << "cell " << n << " at " << x << "," << y;
                if (p != darkBlue) continue;
                const bool lit = x > 0 && y > 0 &&
                                 (font.at(c.x + x - 1, c.y + y - 1) == lightBlue ||
                                  font.at(c.x + x - 1, c.y + y - 1) == midBlue);
                EXPECT_TRUE(lit) << "cell " << n << " at " << x << "," << y;
            }
        }
    }
}

}  // namespace
