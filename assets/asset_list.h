// The intro's built-in assets, one line each: the symbol of its blob and the file in assets/
// that the blob holds, which is also the name the loaders open it by. The assembler and the
// registry both expand this one list, so an asset is added or renamed here alone.
#pragma once

#define INTRO_ASSETS(ASSET)         \
    ASSET(logo, "tivrel_test4.tga") \
    ASSET(font, "fontjap2.tga")     \
    ASSET(music, "tivrel_theme.ogg")
