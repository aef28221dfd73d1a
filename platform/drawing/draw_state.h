// The drawing state every draw reads; one per program, like the window.
#pragma once

#include "platform/graphics.h"

struct drawState {
    int red = 255;
    int green = 255;
    int blue = 255;
    float alpha = 1;
    uint8_t alphaByte = 255;  // alpha as the vertices carry it, worked out once per change
    int blend = BLEND_MASK;
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;
    int maskRed = 0;
    int maskGreen = 0;
    int maskBlue = 0;
};

const drawState& currentDrawState();
