// Band-limited oscillators. The phase runs in [0, 1); saw and pulse subtract a PolyBLEP
// residual at each jump so their harmonics above Nyquist do not fold back as aliasing.
#pragma once

#include <cmath>

namespace osc {

constexpr double pi = 3.14159265358979323846;

// Residual of a unit step smoothed over one sample either side of the jump at phase 0.
inline double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

inline double saw(double phase, double dt) { return 2.0 * phase - 1.0 - polyBlep(phase, dt); }

// High for the first `width` of the cycle.
inline double pulse(double phase, double dt, double width) {
    double up = phase < width ? 1.0 : -1.0;
    up += polyBlep(phase, dt);
    double fall = phase - width;
    if (fall < 0.0) fall += 1.0;
    return up - polyBlep(fall, dt);
}

// The triangle's harmonics fall off fast enough to leave it naive.
inline double triangle(double phase) { return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase; }

inline double sine(double phase) { return std::sin(2.0 * pi * phase); }

inline double advance(double phase, double dt) {
    phase += dt;
    return phase >= 1.0 ? phase - std::floor(phase) : phase;
}

}  // namespace osc
