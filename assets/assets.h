// The intro's three assets, built into the executable and registered under the names the
// loaders open them by ("incbin::" + name).
#pragma once

constexpr const char* logoAssetName = "tivrel_test4.tga";
constexpr const char* fontAssetName = "fontjap2.tga";
constexpr const char* musicAssetName = "tivrel_theme.ogg";

// Registers logo, font and music, in that order. Needs nothing of the platform.
void registerAssets();
