#include "text/countdown.h"

#include "platform/builtin_font.h"
#include "platform/graphics.h"
#include "stage/screen.h"

#include <cstdio>

namespace {

constexpr int countdownDigits = 8;
constexpr int countdownScale = 5;
// Centred across the screen: at scale 5 the eight 8 x 16 digits fill 320 x 80 pixels.
constexpr float countdownX = screenCentreX - countdownDigits * builtinFontWidth * countdownScale / 2;
constexpr float countdownY = 350;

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

}  // namespace

std::string countdownText(int32_t remainingMs) {
    char text[countdownDigits + 1];
    std::snprintf(text, sizeof text, "%08X", uint32_t(remainingMs));
    return text;
}

void drawCountdown(int32_t remainingMs) {
    SetColor(255, 255, 255);
    SetScale(countdownScale, countdownScale);
    DrawText(countdownText(remainingMs), countdownX, countdownY);
    SetScale(1, 1);
    SetAlpha(1);
    SetRotation(0);
}

void drawCredits() {
    for (const CreditLine& line : credits) DrawText(line.text, line.x, line.y);
}
