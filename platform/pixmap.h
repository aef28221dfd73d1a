// Pixmaps: plain RGBA pictures in memory, row 0 on top, four bytes per pixel in the order
// red, green, blue, alpha. Images without alpha of their own carry alpha 255.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct Pixmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes

    Pixmap() = default;
    Pixmap(int width, int height) : width(width), height(height), pixels(size_t(width) * height * 4) {}
    uint8_t* at(int x, int y) { return &pixels[(size_t(y) * width + x) * 4]; }
    const uint8_t* at(int x, int y) const { return &pixels[(size_t(y) * width + x) * 4]; }
};
using PixmapRef = std::shared_ptr<Pixmap>;

// A copy of the width x height rectangle at (x, y), which lies inside the pixmap.
PixmapRef CropPixmap(const Pixmap& pixmap, int x, int y, int width, int height);

// Decodes an uncompressed true-colour TGA (24 or 32 bits, rows bottom-up or top-down).
// Any other or malformed input gives nullptr; never reads outside the bytes.
PixmapRef DecodeTga(std::span<const uint8_t> bytes);

// Opens "incbin::" + a registered blob name, or a file path, and decodes it as TGA.
PixmapRef LoadPixmap(const std::string& url);
int PixmapWidth(const PixmapRef& pixmap);
int PixmapHeight(const PixmapRef& pixmap);

// Writes an 8-bit RGBA PNG at zlib level 0..9; false when the file cannot be written, with
// the reason in *error when given.
bool SavePixmapAsPng(const PixmapRef& pixmap, const std::string& path, int level, std::string* error = nullptr);
