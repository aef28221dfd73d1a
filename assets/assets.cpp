#include "assets/assets.h"

#include "platform/blobs.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define DECLARE_BLOB(symbol, file) extern const uint8_t symbol##_blob[]; extern const uint32_t symbol##_blob_size;
extern "C" {
INTRO_ASSETS(DECLARE_BLOB)
}

namespace {

struct builtInAsset {
    const char* what;
    const char* name;
    const uint8_t* data;
    const uint32_t& size;
};

#define ASSET_ENTRY(symbol, file) {#symbol, file, symbol##_blob, symbol##_blob_size},
const builtInAsset builtInAssets[] = {INTRO_ASSETS(ASSET_ENTRY)};

const builtInAsset& entry(introAsset asset) { return builtInAssets[static_cast<int>(asset)]; }

template <class Decoded>
Decoded required(Decoded decoded, introAsset asset) {
    if (decoded) return decoded;
    std::fprintf(stderr, "Tivrel: the built-in %s (%s) does not decode: this build is broken\n", entry(asset).what,
                 entry(asset).name);
    // Other threads may still be decoding: leave without running destructors under them.
    std::_Exit(1);
}

}  // namespace

const char* assetName(introAsset asset) { return entry(asset).name; }

std::string assetUrl(introAsset asset) { return blobUrl(assetName(asset)); }

void registerAssets() {
    for (const builtInAsset& asset : builtInAssets) RegisterBlob(asset.name, asset.data, asset.size);
}

PixmapRef loadImageAsset(introAsset asset) { return required(LoadPixmap(assetUrl(asset)), asset); }

SoundRef loadMusicAsset() { return required(LoadSound(assetUrl(introAsset::music), 0), introAsset::music); }
