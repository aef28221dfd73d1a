// Sine and cosine of angles in degrees, in double precision: every angle in the intro is in
// degrees.
#pragma once

#include <cmath>

constexpr double radiansPerDegree = 0.017453292519943295;

inline double sinDeg(double degrees) { return std::sin(degrees * radiansPerDegree); }
inline double cosDeg(double degrees) { return std::cos(degrees * radiansPerDegree); }
