// Setters of the drawing state. They only record: the values are baked into the vertices of
// later draws, so a change never costs a draw call.
#include "platform/drawing/draw_state.h"

#include <algorithm>
#include <cmath>

namespace {

drawState state;
drawState saved;

int clampChannel(int value) { return std::clamp(value, 0, 255); }

}  // namespace

const drawState& currentDrawState() { return state; }

void SetColor(int red, int green, int blue) {
    state.red = clampChannel(red);
    state.green = clampChannel(green);
    state.blue = clampChannel(blue);
}

void SetAlpha(float alpha) {
    state.alpha = std::clamp(alpha, 0.0f, 1.0f);
    state.alphaByte = uint8_t(std::lround(state.alpha * 255.0f));
}

void SetBlend(int blend) { state.blend = blend; }

void SetScale(float scaleX, float scaleY) {
    state.scaleX = scaleX;
    state.scaleY = scaleY;
}

void SetRotation(float degrees) { state.rotation = degrees; }

void SetMaskColor(int red, int green, int blue) {
    state.maskRed = clampChannel(red);
    state.maskGreen = clampChannel(green);
    state.maskBlue = clampChannel(blue);
}

void SaveDrawingState() { saved = state; }

void RestoreDrawingState() { state = saved; }
