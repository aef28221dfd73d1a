// The TGA decoder on small hand-made files: orientations, depths, the skipped ID and palette,
// and input that must be refused. Each file is held in a buffer of exactly its size, so a
// read past the end shows under the address sanitizer.
#include "platform/pixmap.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

struct tgaFile {
    int idLength = 0;
    int colorMapType = 0;
    int imageType = 2;
    int colorMapLength = 0;
    int colorMapEntryBits = 0;
    int width = 2;
    int height = 2;
    int depth = 24;
    int descriptor = 0;
};

void putShort(std::vector<uint8_t>& bytes, int value) {
    bytes.push_back(uint8_t(value & 0xFF));
    bytes.push_back(uint8_t(value >> 8));
}

std::vector<uint8_t> header(const tgaFile& file) {
    std::vector<uint8_t> bytes = {uint8_t(file.idLength), uint8_t(file.colorMapType), uint8_t(file.imageType)};
    putShort(bytes, 0);
    putShort(bytes, file.colorMapLength);
    bytes.push_back(uint8_t(file.colorMapEntryBits));
    putShort(bytes, 0);
    putShort(bytes, 0);
    putShort(bytes, file.width);
    putShort(bytes, file.height);
    bytes.push_back(uint8_t(file.depth));
    bytes.push_back(uint8_t(file.descriptor));
    return bytes;
}

// The header followed by `filler` bytes of ID and palette, then the pixel bytes.
std::vector<uint8_t> tga(const tgaFile& file, const std::vector<uint8_t>& pixels, size_t filler = 0) {
    std::vector<uint8_t> bytes = header(file);
    for (size_t i = 0; i < filler; ++i) bytes.push_back(uint8_t(0xEE));
    bytes.insert(bytes.end(), pixels.begin(), pixels.end());
    return bytes;
}

std::array<int, 4> rgba(const PixmapRef& pixmap, int x, int y) {
    const uint8_t* p = pixmap->at(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// Four pixels as stored, blue-green-red: first (10,20,30), then (40,50,60), (70,80,90),
// (100,110,120).
const std::vector<uint8_t> storedPixels24 = {30, 20, 10, 60, 50, 40, 90, 80, 70, 120, 110, 100};

}  // namespace

TEST(DecodeTga, OrientationPutsTheRightStoredRowOnTop) {
    struct orientation {
        int descriptor;
        std::array<int, 4> topLeft, topRight, bottomLeft, bottomRight;
    };
    const orientation cases[] = {
        // Bottom-up: the first stored row is the bottom of the picture.
        {0x00, {70, 80, 90, 255}, {100, 110, 120, 255}, {10, 20, 30, 255}, {40, 50, 60, 255}},
        {0x20, {10, 20, 30, 255}, {40, 50, 60, 255}, {70, 80, 90, 255}, {100, 110, 120, 255}},
        // Right to left as well as top-down: each stored row is mirrored.
        {0x30, {40, 50, 60, 255}, {10, 20, 30, 255}, {100, 110, 120, 255}, {70, 80, 90, 255}},
    };
    for (const orientation& c : cases) {
        PixmapRef pixmap = DecodeTga(tga({.descriptor = c.descriptor}, storedPixels24));
        ASSERT_TRUE(pixmap) << "descriptor " << c.descriptor;
        ASSERT_EQ(pixmap->width, 2);
        ASSERT_EQ(pixmap->height, 2);
        EXPECT_EQ(rgba(pixmap, 0, 0), c.topLeft) << "descriptor " << c.descriptor;
        EXPECT_EQ(rgba(pixmap, 1, 0), c.topRight) << "descriptor " << c.descriptor;
        EXPECT_EQ(rgba(pixmap, 0, 1), c.bottomLeft) << "descriptor " << c.descriptor;
        EXPECT_EQ(rgba(pixmap, 1, 1), c.bottomRight) << "descriptor " << c.descriptor;
    }
}

TEST(DecodeTga, NonSquareRowsKeepTheirLength) {
    // 3 x 1 and 1 x 3 catch width and height swapped in the row arithmetic.
    const std::vector<uint8_t> three = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    PixmapRef wide = DecodeTga(tga({.width = 3, .height = 1, .descriptor = 0x20}, three));
    ASSERT_TRUE(wide);
    EXPECT_EQ(rgba(wide, 2, 0), (std::array<int, 4>{9, 8, 7, 255}));
    PixmapRef tall = DecodeTga(tga({.width = 1, .height = 3}, three));
    ASSERT_TRUE(tall);
    EXPECT_EQ(rgba(tall, 0, 0), (std::array<int, 4>{9, 8, 7, 255}));
    EXPECT_EQ(rgba(tall, 0, 2), (std::array<int, 4>{3, 2, 1, 255}));
}

TEST(DecodeTga, ThirtyTwoBitsKeepAlphaOnlyWhenTheFileDeclaresIt) {
    const std::vector<uint8_t> pixel = {30, 20, 10, 77};
    PixmapRef withAlpha = DecodeTga(tga({.width = 1, .height = 1, .depth = 32, .descriptor = 0x28}, pixel));
    ASSERT_TRUE(withAlpha);
    EXPECT_EQ(rgba(withAlpha, 0, 0), (std::array<int, 4>{10, 20, 30, 77}));
    PixmapRef withoutAlpha = DecodeTga(tga({.width = 1, .height = 1, .depth = 32, .descriptor = 0x20}, pixel));
    ASSERT_TRUE(withoutAlpha);
    EXPECT_EQ(rgba(withoutAlpha, 0, 0), (std::array<int, 4>{10, 20, 30, 255}));
}

TEST(DecodeTga, ImageIdAndUnusedPaletteAreSkipped) {
    // An ID of 5 bytes, then a palette of 3 entries of 24 bits that a true-colour image ignores.
    PixmapRef withId = DecodeTga(tga({.idLength = 5, .descriptor = 0x20}, storedPixels24, 5));
    ASSERT_TRUE(withId);
    EXPECT_EQ(rgba(withId, 0, 0), (std::array<int, 4>{10, 20, 30, 255}));
    PixmapRef withPalette = DecodeTga(
        tga({.idLength = 2, .colorMapType = 1, .colorMapLength = 3, .colorMapEntryBits = 24, .descriptor = 0x20},
            storedPixels24, 2 + 9));
    ASSERT_TRUE(withPalette);
    EXPECT_EQ(rgba(withPalette, 0, 0), (std::array<int, 4>{10, 20, 30, 255}));
    EXPECT_EQ(rgba(withPalette, 1, 1), (std::array<int, 4>{100, 110, 120, 255}));
}

TEST(DecodeTga, RefusesWhatItCannotDecode) {
    struct refused {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> truncated = tga({}, storedPixels24);
    truncated.pop_back();
    std::vector<uint8_t> idPastEnd = tga({.idLength = 200}, storedPixels24);
    std::vector<uint8_t> shortHeader = header({});
    shortHeader.pop_back();
    std::vector<uint8_t> palettePastEnd =
        tga({.colorMapType = 1, .colorMapLength = 60000, .colorMapEntryBits = 32}, storedPixels24);
    const refused cases[] = {
        {"no bytes", {}},
        {"a header one byte short", shortHeader},
        {"colour-mapped", tga({.colorMapType = 1, .imageType = 1, .colorMapLength = 4, .colorMapEntryBits = 24, .depth = 8},
                              {0, 1, 2, 3}, 12)},
        {"run-length encoded", tga({.imageType = 10}, storedPixels24)},
        {"grey", tga({.imageType = 3, .depth = 8}, {1, 2, 3, 4})},
        {"16 bits", tga({.depth = 16}, {1, 2, 3, 4, 5, 6, 7, 8})},
        {"unknown palette type", tga({.colorMapType = 2}, storedPixels24)},
        {"zero width", tga({.width = 0}, storedPixels24)},
        {"zero height", tga({.height = 0}, storedPixels24)},
        {"pixels one byte short", truncated},
        {"ID running past the end", idPastEnd},
        {"palette running past the end", palettePastEnd},
        {"size far beyond the bytes", tga({.width = 65535, .height = 65535}, storedPixels24)},
    };
    for (const refused& c : cases) {
        std::vector<uint8_t> exact(c.bytes);
        exact.shrink_to_fit();
        EXPECT_EQ(DecodeTga(exact), nullptr) << c.what;
    }
}

TEST(LoadPixmap, ReadsAFileAndRefusesAMissingOne) {
    auto path = std::filesystem::temp_directory_path() / "tga_test_load.tga";
    std::vector<uint8_t> bytes = tga({.descriptor = 0x20}, storedPixels24);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    PixmapRef pixmap = LoadPixmap(path.string());
    std::filesystem::remove(path);
    ASSERT_TRUE(pixmap);
    EXPECT_EQ(PixmapWidth(pixmap), 2);
    EXPECT_EQ(PixmapHeight(pixmap), 2);
    EXPECT_EQ(rgba(pixmap, 1, 1), (std::array<int, 4>{100, 110, 120, 255}));
    EXPECT_EQ(LoadPixmap(path.string()), nullptr);
    EXPECT_EQ(LoadPixmap("incbin::no such blob"), nullptr);
    EXPECT_EQ(PixmapWidth(nullptr), 0);
    EXPECT_EQ(PixmapHeight(nullptr), 0);
}
