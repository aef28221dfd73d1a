// The last stage before encoding: a 20 Hz DC-blocking high-pass, gain, a soft clipper that
// rounds off the few peaks above the mix's body, and a look-ahead limiter that keeps the
// result under a fixed ceiling without distorting the transients it catches.
#pragma once

#include <span>
#include <vector>

struct masterSettings {
    double gainDb;
    double clipKnee;      // the soft clipper bends above this fraction of full scale
    double ceilingDb;     // the limiter's ceiling, in dBFS
    double lookAheadMs;   // also the limiter's attack
    double releaseMs;
};

// Returns the processed signal, as long as the input: the look-ahead delay is compensated.
std::vector<float> masterChain(std::span<const float> mix, const masterSettings& settings, int rate);

// tanh-shaped above `knee` (as a fraction of full scale), untouched below it.
double softClip(double x, double knee);
