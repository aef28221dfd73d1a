// The big hexadecimal countdown of the milliseconds left, and the credits under it once the
// count has stopped. Both use the drawing layer's built-in font.
#pragma once

#include <cstdint>
#include <string>

std::string countdownText(int32_t remainingMs);
// Raises remainingMs to 3 when below: 3 means the timeline has ended.
void drawCountdown(int32_t& remainingMs);
void drawCredits(int32_t remainingMs);
