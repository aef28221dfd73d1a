// Decoding of uncompressed true-colour TGA files, the format of the built-in pictures. Every
// length in the header is checked against the bytes before use; anything else is refused.
#include "platform/pixmap.h"

#include "platform/blobs.h"

#include <algorithm>

namespace {

constexpr size_t headerSize = 18;
constexpr int typeTrueColor = 2;

int readShort(std::span<const uint8_t> bytes, size_t at) { return bytes[at] | (bytes[at + 1] << 8); }

}  // namespace

PixmapRef DecodeTga(std::span<const uint8_t> bytes) {
    if (bytes.size() < headerSize) return nullptr;
    size_t idLength = bytes[0];
    int colorMapType = bytes[1];
    int imageType = bytes[2];
    int colorMapLength = readShort(bytes, 5);
    int colorMapEntryBits = bytes[7];
    int width = readShort(bytes, 12);
    int height = readShort(bytes, 14);
    int depth = bytes[16];
    int descriptor = bytes[17];
    if (imageType != typeTrueColor || colorMapType > 1) return nullptr;
    if (depth != 24 && depth != 32) return nullptr;
    if (width == 0 || height == 0) return nullptr;

    // A true-colour file may still carry a palette nobody uses; it is skipped like the ID.
    size_t colorMapBytes = colorMapType == 1 ? size_t(colorMapLength) * size_t((colorMapEntryBits + 7) / 8) : 0;
    size_t bytesPerPixel = size_t(depth / 8);
    size_t dataStart = headerSize + idLength + colorMapBytes;
    size_t dataSize = size_t(width) * size_t(height) * bytesPerPixel;
    if (bytes.size() < dataStart || bytes.size() - dataStart < dataSize) return nullptr;

    bool topDown = (descriptor & 0x20) != 0;
    bool rightToLeft = (descriptor & 0x10) != 0;
    // A 32-bit file that declares no alpha bits keeps an unused fourth byte.
    bool hasAlpha = depth == 32 && (descriptor & 0x0F) != 0;
    auto pixmap = std::make_shared<Pixmap>(width, height);
    const uint8_t* source = bytes.data() + dataStart;
    for (int row = 0; row < height; ++row) {
        int y = topDown ? row : height - 1 - row;
        for (int column = 0; column < width; ++column) {
            int x = rightToLeft ? width - 1 - column : column;
            uint8_t* pixel = pixmap->at(x, y);
            pixel[0] = source[2];
            pixel[1] = source[1];
            pixel[2] = source[0];
            pixel[3] = hasAlpha ? source[3] : 255;
            source += bytesPerPixel;
        }
    }
    return pixmap;
}

PixmapRef LoadPixmap(const std::string& url) {
    std::vector<uint8_t> fileBytes;
    std::span<const uint8_t> bytes;
    if (!OpenUrl(url, fileBytes, bytes)) return nullptr;
    return DecodeTga(bytes);
}

int PixmapWidth(const PixmapRef& pixmap) { return pixmap ? pixmap->width : 0; }

int PixmapHeight(const PixmapRef& pixmap) { return pixmap ? pixmap->height : 0; }

PixmapRef CropPixmap(const Pixmap& pixmap, int x, int y, int width, int height) {
    auto cropped = std::make_shared<Pixmap>(width, height);
    for (int row = 0; row < height; ++row) {
        std::copy_n(pixmap.at(x, y + row), size_t(width) * 4, cropped->at(0, row));
    }
    return cropped;
}
