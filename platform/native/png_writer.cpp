// Writing pixmaps as 8-bit RGBA PNG files through libpng. libpng reports errors by a long
// jump, so everything with a destructor is set up before the jump point.
#include "platform/pixmap.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

struct pngFailure {
    char message[256] = {};
    int errorNumber = 0;  // the system's reason when writing the file failed
};

void onPngError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<pngFailure*>(png_get_error_ptr(png));
    failure->errorNumber = errno;
    std::snprintf(failure->message, sizeof failure->message, "%s", message);
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

}  // namespace

bool SavePixmapAsPng(const PixmapRef& pixmap, const std::string& path, int level, std::string* error) {
    auto fail = [&](const std::string& reason) {
        if (error) *error = reason;
        return false;
    };
    if (!pixmap || pixmap->width <= 0 || pixmap->height <= 0) return fail("empty pixmap");
    std::vector<png_bytep> rows(size_t(pixmap->height));
    for (int y = 0; y < pixmap->height; ++y) rows[size_t(y)] = pixmap->at(0, y);
    pngFailure failure;

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return fail(path + ": " + std::strerror(errno));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        std::fclose(file);
        return fail("libpng cannot start");
    }
    if (setjmp(png_jmpbuf(png))) {
        // libpng says only "Write Error" when the file cannot take the bytes (a full disk, a
        // file-size limit); the system's reason says which.
        const bool writeFailed = std::ferror(file) && failure.errorNumber != 0;
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return fail(path + ": " + (writeFailed ? std::strerror(failure.errorNumber) : failure.message));
    }
    png_init_io(png, file);
    png_set_compression_level(png, std::clamp(level, 0, 9));
    // Stored data gains nothing from filtering; skipping it makes level 0 about three times
    // faster.
    if (level <= 0) png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    // Larger image-data chunks: fewer flushes through zlib and fewer chunk checksums.
    png_set_compression_buffer_size(png, 1 << 20);
    png_set_IHDR(png, info, png_uint_32(pixmap->width), png_uint_32(pixmap->height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    bool written = std::ferror(file) == 0;
    if (std::fclose(file) != 0) written = false;
    if (!written) return fail(path + ": " + std::strerror(errno));
    return true;
}
