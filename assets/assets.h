// The intro's three assets, built into the executable, registered under their names and
// decoded once at start-up. They are part of the build: one that does not decode means the
// build is broken, and the program says which and stops.
#pragma once

#include "assets/asset_list.h"
#include "platform/pixmap.h"
#include "platform/sound.h"

#include <string>

#define ASSET_ENUMERATOR(symbol, file) symbol,
enum class introAsset { INTRO_ASSETS(ASSET_ENUMERATOR) };
#undef ASSET_ENUMERATOR

// The name the asset is registered under, and the url the loaders open it by.
const char* assetName(introAsset asset);
std::string assetUrl(introAsset asset);

// Registers logo, font and music, in that order. Needs nothing of the platform.
void registerAssets();

// The decoded image or music. When it does not decode, prints one line naming it on stderr
// and ends the process with exit code 1.
PixmapRef loadImageAsset(introAsset asset);
SoundRef loadMusicAsset();
