// Writes the intro's images: uncompressed 24-bit TGA, rows stored bottom-up, with the
// version 2.0 footer. Shared by the logo and font generators so both files come out in the
// one layout the intro's loader expects.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct rgb {
    uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const rgb&, const rgb&) = default;
};

// A picture held top row first, as the generators draw it.
struct picture {
    int width = 0;
    int height = 0;
    std::vector<rgb> pixels;

    picture(int w, int h, rgb fill) : width(w), height(h), pixels(size_t(w) * h, fill) {}
    rgb& at(int x, int y) { return pixels[size_t(y) * width + x]; }
    const rgb& at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

inline std::vector<uint8_t> encodeTga(const picture& image) {
    std::vector<uint8_t> bytes(18, 0);
    bytes[2] = 2;  // uncompressed true colour
    bytes[12] = uint8_t(image.width & 0xFF);
    bytes[13] = uint8_t(image.width >> 8);
    bytes[14] = uint8_t(image.height & 0xFF);
    bytes[15] = uint8_t(image.height >> 8);
    bytes[16] = 24;
    // Descriptor 0: the first stored row is the bottom one.
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const rgb& p = image.at(x, y);
            bytes.insert(bytes.end(), {p.b, p.g, p.r});
        }
    }
    // No extension area, no developer directory, then the version 2.0 signature.
    const std::string footer("\0\0\0\0\0\0\0\0TRUEVISION-XFILE.\0", 26);
    bytes.insert(bytes.end(), footer.begin(), footer.end());
    return bytes;
}

// One line on stderr and false when the file cannot be written.
inline bool writeTga(const picture& image, const char* path) {
    const std::vector<uint8_t> bytes = encodeTga(image);
    FILE* file = std::fopen(path, "wb");
    if (!file) {
        std::fprintf(stderr, "cannot open %s for writing\n", path);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        std::fprintf(stderr, "cannot write %s\n", path);
        return false;
    }
    return true;
}
