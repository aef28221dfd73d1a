#include "text/countdown.h"

#include "platform/graphics.h"

#include <cstdio>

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
