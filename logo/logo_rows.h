// The logo cut into one-pixel rows at start-up and laid out row by row in every frame.
#pragma once

#include "platform/graphics.h"

#include <cstdint>
#include <vector>

struct LogoRows {
    int32_t logoWidth = 0;
    int32_t logoHeight = 0;
    std::vector<ImageRef> rows;  // row 0 is the top of the logo
};

// Cuts the logo blob into row images with its red key transparent. Draws into the back
// buffer and clears it again; leaves BLEND_ALPHA and the red mask colour in force.
LogoRows buildLogoRows();
// Draws every row for this frame; changes no drawing state.
void drawLogoRows(const LogoRows& logo, int32_t timeCs);
