// PNG files written by SavePixmapAsPng and read back with libpng.
#include "platform/pixmap.h"

#include <png.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::filesystem::path tempPath(const char* name) { return std::filesystem::temp_directory_path() / name; }

// Every channel different, alpha included, so a swapped channel or a dropped alpha shows.
PixmapRef testPixmap(int width, int height) {
    auto pixmap = std::make_shared<Pixmap>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = pixmap->at(x, y);
            p[0] = uint8_t(x * 7 + 1);
            p[1] = uint8_t(y * 13 + 2);
            p[2] = uint8_t(x * y + 3);
            p[3] = uint8_t(255 - x - y);
        }
    }
    return pixmap;
}

struct readBack {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colorType = 0;
    std::vector<uint8_t> pixels;
};

readBack readPng(const std::filesystem::path& path) {
    readBack result;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return result;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        result.width = 0;
        return result;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    result.width = png_get_image_width(png, info);
    result.height = png_get_image_height(png, info);
    result.bitDepth = png_get_bit_depth(png, info);
    result.colorType = png_get_color_type(png, info);
    result.pixels.resize(size_t(png_get_rowbytes(png, info)) * result.height);
    std::vector<png_bytep> rows(result.height);
    for (png_uint_32 y = 0; y < result.height; ++y) rows[y] = &result.pixels[y * png_get_rowbytes(png, info)];
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return result;
}

std::vector<uint8_t> fileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(SavePixmapAsPng, RoundTripsEightBitRgbaAtEveryLevelTried) {
    PixmapRef pixmap = testPixmap(37, 11);
    for (int level : {0, 1, 6, 9}) {
        auto path = tempPath("png_test_round_trip.png");
        std::string error;
        ASSERT_TRUE(SavePixmapAsPng(pixmap, path.string(), level, &error)) << error;
        readBack back = readPng(path);
        std::filesystem::remove(path);
        EXPECT_EQ(back.width, 37u) << "level " << level;
        EXPECT_EQ(back.height, 11u);
        EXPECT_EQ(back.bitDepth, 8);
        EXPECT_EQ(back.colorType, PNG_COLOR_TYPE_RGB_ALPHA);
        EXPECT_EQ(back.pixels, pixmap->pixels) << "level " << level;
    }
}

TEST(SavePixmapAsPng, LevelZeroStoresRowsUnfilteredAndUncompressed) {
    // Stored deflate blocks hold the filtered rows as they are; with no filter each row is a
    // 0 byte followed by the pixels, so a row of the picture appears in the file verbatim.
    // Any other filter would store differences instead.
    PixmapRef pixmap = testPixmap(64, 64);
    auto stored = tempPath("png_test_level0.png");
    auto packed = tempPath("png_test_level9.png");
    ASSERT_TRUE(SavePixmapAsPng(pixmap, stored.string(), 0));
    ASSERT_TRUE(SavePixmapAsPng(pixmap, packed.string(), 9));
    std::vector<uint8_t> storedBytes = fileBytes(stored);
    std::vector<uint8_t> packedBytes = fileBytes(packed);
    std::filesystem::remove(stored);
    std::filesystem::remove(packed);

    EXPECT_GT(storedBytes.size(), size_t(64 * (64 * 4 + 1)));
    EXPECT_LT(packedBytes.size(), storedBytes.size() / 2);
    for (int y : {1, 40}) {
        std::vector<uint8_t> row = {0};
        row.insert(row.end(), pixmap->at(0, y), pixmap->at(0, y) + 64 * 4);
        EXPECT_NE(std::search(storedBytes.begin(), storedBytes.end(), row.begin(), row.end()), storedBytes.end())
            << "row " << y;
    }
}

TEST(SavePixmapAsPng, ReportsAFileThatCannotBeWritten) {
    auto path = tempPath("png_test_no_such_directory") / "image.png";
    std::string error;
    EXPECT_FALSE(SavePixmapAsPng(testPixmap(4, 4), path.string(), 0, &error));
    EXPECT_NE(error.find("image.png"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(path));
    // The reason is optional.
    EXPECT_FALSE(SavePixmapAsPng(testPixmap(4, 4), path.string(), 0));
}

TEST(SavePixmapAsPng, ReportsAWriteThatFails) {
    // /dev/full opens but refuses every write.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    std::string error;
    EXPECT_FALSE(SavePixmapAsPng(testPixmap(300, 300), "/dev/full", 0, &error));
    EXPECT_FALSE(error.empty());
}
