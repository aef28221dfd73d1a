// Measurements that tell whether a rendered piece is fit to ship: clipping, DC, clicks,
// holes of silence and where the onsets fall.
#pragma once

#include <span>
#include <vector>

// Samples at or beyond full scale.
long clippedSamples(std::span<const float> samples);

double dcOffset(std::span<const float> samples);

// Indices where the step from the previous sample is more than `ratio` times the RMS of the
// steps around it (within `radius` samples) and above `minimumStep`: a click in otherwise
// smooth sound. A transient whose neighbours also move fast is no click.
std::vector<long> findClicks(std::span<const float> samples, double ratio = 12.0,
                             double minimumStep = 0.05, long radius = 64);

struct silentStretch {
    double startSeconds, endSeconds;
};
// Stretches longer than `minimumSeconds` in which every sample stays below `thresholdDb`
// (dBFS), looked for within the first `untilSeconds`.
std::vector<silentStretch> findSilences(std::span<const float> samples, int rate,
                                        double thresholdDb, double minimumSeconds,
                                        double untilSeconds);

// Onset times (seconds) from the positive spectral flux of log magnitudes, peak-picked
// against a moving average.
std::vector<double> findOnsets(std::span<const float> samples, int rate);

// Distance from `seconds` to the nearest onset; infinite when there is none.
double nearestOnsetDistance(const std::vector<double>& onsets, double seconds);
