// The big hexadecimal countdown of the milliseconds left, and the credits under it once the
// count has stopped. Both use the drawing layer's built-in font.
#pragma once

#include <cstdint>
#include <string>

std::string countdownText(int32_t remainingMs);
// The count as the timeline gives it; once ended, the timeline holds it at its final value.
void drawCountdown(int32_t remainingMs);
// The three credit lines, for the frames after the end.
void drawCredits();
