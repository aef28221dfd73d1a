// A built-in asset that does not decode is a broken build: start-up names it in one line and
// stops with exit code 1, where it used to divide by zero (font), draw nothing (logo) or
// play nothing (music) without a word.
#include "assets/assets.h"
#include "platform/blobs.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// A TGA header announcing a colour-mapped picture, which the decoder refuses, and for the
// music bytes that are no Ogg stream at all.
constexpr uint8_t notDecodable[18] = {0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 0, 13, 0, 8, 0};

void loadAsset(introAsset asset) {
    if (asset == introAsset::music) {
        loadMusicAsset();
    } else {
        loadImageAsset(asset);
    }
}

TEST(BuiltInAssets, OneThatDoesNotDecodeStopsStartUpWithOneLineNamingIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        introAsset asset;
        const char* line;
    } cases[] = {
        {introAsset::logo, "^Tivrel: the built-in logo \\(tivrel_test4\\.tga\\) does not decode: this build is broken\n$"},
        {introAsset::font, "^Tivrel: the built-in font \\(fontjap2\\.tga\\) does not decode: this build is broken\n$"},
        {introAsset::music, "^Tivrel: the built-in music \\(tivrel_theme\\.ogg\\) does not decode: this build is broken\n$"},
    };
    for (const auto& c : cases) {
        EXPECT_EXIT(
            {
                registerAssets();
                RegisterBlob(assetName(c.asset), notDecodable, sizeof notDecodable);
                loadAsset(c.asset);
            },
            testing::ExitedWithCode(1), c.line);
    }
}

}  // namespace
