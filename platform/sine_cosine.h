// Sine and cosine of a double in radians, correctly rounded to the nearest double. The C
// libraries of the systems the intro runs on (glibc, mingw-w64's runtime, a browser's) may
// disagree in the last bit, and a star or a glyph one bit off can land on another pixel; these
// use only additions and multiplications of doubles, which every system rounds alike, so the
// frames are the same everywhere. Correct for |x| < 2^20 * pi / 2, far beyond any angle the
// intro turns; the same on every system for any x.
#pragma once

double exactSine(double x);
double exactCosine(double x);
