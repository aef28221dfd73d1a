// The intro's picture: a fixed window of 1024 x 576 pixels. The star field, the logo and the
// scroller's ring are laid out about its centre.
#pragma once

#include <cstdint>

constexpr int32_t screenWidth = 1024;
constexpr int32_t screenHeight = 576;
constexpr int32_t screenCentreX = screenWidth / 2;
constexpr int32_t screenCentreY = screenHeight / 2;
