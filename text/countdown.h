// The big hexadecimal countdown of the milliseconds left, and the credits under it once the
// count has stopped. Both use the drawing layer's built-in font; where they stand is written
// here alone, for the intro and for the font's preview sheet in tools/font_preview.
#pragma once

#include "platform/builtin_font.h"
#include "stage/screen.h"

#include <cstdint>
#include <string>

constexpr int countdownDigits = 8;
constexpr int countdownScale = 5;
// Centred across the screen: at scale 5 the eight 8 x 16 digits fill 320 x 80 pixels.
constexpr float countdownX = screenCentreX - countdownDigits * builtinFontWidth * countdownScale / 2;
constexpr float countdownY = 350;

// A line's text with the top-left corner of its first character, at scale 1.
struct CreditLine {
    const char* text;
    float x;
    float y;
};

constexpr CreditLine credits[] = {
    {"Shit Code - vosk/Tivrel", 425, 450},
    {"Music - pilo/Vantiro & Krellu/Lumbra", 372, 465},
    {"Font - Oskt/QKD", 460, 480},
};

std::string countdownText(int32_t remainingMs);
// The count as the timeline gives it; once ended, the timeline holds it at its final value.
void drawCountdown(int32_t remainingMs);
// The three credit lines, for the frames after the end.
void drawCredits();
