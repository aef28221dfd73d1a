#include "assets/assets.h"

#include "platform/blobs.h"

#include <cstdint>

extern "C" {
extern const uint8_t logo_blob[], font_blob[], music_blob[];
extern const uint32_t logo_blob_size, font_blob_size, music_blob_size;
}

void registerAssets() {
    RegisterBlob(logoAssetName, logo_blob, logo_blob_size);
    RegisterBlob(fontAssetName, font_blob, font_blob_size);
    RegisterBlob(musicAssetName, music_blob, music_blob_size);
}
