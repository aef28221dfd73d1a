// The rest of the platform: initialisation, the millisecond clock, the keyboard and the
// random source.
#pragma once

#include <cstdint>

constexpr int KEY_ESCAPE = 27;

// Initialises video, audio and input. Called once before OpenGraphics.
void InitPlatform();

// Milliseconds since the platform started, wrapping at 2^32.
uint32_t ClockMs();
void SleepMs(uint32_t ms);

// Presses of the key since the previous query; key repeat does not count, and the counts
// are cleared when the window gains or loses focus.
int KeyHitCount(int key);

// A uniform real from min(lo, hi) to max(lo, hi), excluded: Park-Miller minimal standard
// (multiplier 48271, modulus 2^31 - 1) from state 4660, two steps per real.
double RandomRange(double lo, double hi);
uint32_t RandomState();
void SetRandomState(uint32_t state);
