// Sine and cosine of angles in degrees, in double precision: every angle in the intro is in
// degrees. They are the same to the bit on every system (sine_cosine.h).
#pragma once

#include "platform/sine_cosine.h"

constexpr double radiansPerDegree = 0.017453292519943295;

inline double sinDeg(double degrees) { return exactSine(degrees * radiansPerDegree); }
inline double cosDeg(double degrees) { return exactCosine(degrees * radiansPerDegree); }
