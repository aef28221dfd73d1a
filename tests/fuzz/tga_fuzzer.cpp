// libFuzzer target: DecodeTga on arbitrary bytes. Besides the sanitizers' own checks, a picture
// it accepts must be exactly what the header declares, opaque unless the file carries alpha.
#include "platform/pixmap.h"

#include <cstdlib>

namespace {

int readShort(const uint8_t* bytes) { return bytes[0] | bytes[1] << 8; }

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const PixmapRef pixmap = DecodeTga({data, size});
    if (!pixmap) return 0;
    check(size >= 18);
    check(pixmap->width == readShort(data + 12) && pixmap->height == readShort(data + 14));
    check(pixmap->pixels.size() == size_t(pixmap->width) * size_t(pixmap->height) * 4);
    const bool alphaStored = data[16] == 32 && (data[17] & 0x0F) != 0;
    if (!alphaStored) {
        for (size_t i = 3; i < pixmap->pixels.size(); i += 4) check(pixmap->pixels[i] == 255);
    }
    return 0;
}
