// Checks on decoded samples.
#include "tools/music/audio_checks.h"

#include "tools/music/fft.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

long clippedSamples(std::span<const float> samples) {
    return long(std::count_if(samples.begin(), samples.end(),
                              [](float x) { return std::abs(x) >= 1.0f; }));
}

double dcOffset(std::span<const float> samples) {
    if (samples.empty()) return 0.0;
    double sum = 0.0;
    for (float x : samples) sum += x;
    return sum / double(samples.size());
}

std::vector<long> findClicks(std::span<const float> samples, double ratio, double minimumStep,
                             long radius) {
    const long n = long(samples.size());
    std::vector<double> stepSquares(size_t(std::max(n, 1L)), 0.0);
    for (long i = 1; i < n; ++i) {
        const double d = double(samples[size_t(i)]) - samples[size_t(i - 1)];
        stepSquares[size_t(i)] = d * d;
    }
    // Prefix sums make each neighbourhood O(1); the step itself and its two neighbours are
    // left out so a single jump cannot raise its own reference.
    std::vector<double> prefix(size_t(n + 1), 0.0);
    for (long i = 0; i < n; ++i) prefix[size_t(i + 1)] = prefix[size_t(i)] + stepSquares[size_t(i)];
    std::vector<long> clicks;
    for (long i = 1; i < n; ++i) {
        const double step = std::sqrt(stepSquares[size_t(i)]);
        if (step <= minimumStep) continue;
        const long from = std::max(1L, i - radius), to = std::min(n, i + radius + 1);
        const long innerFrom = std::max(from, i - 1), innerTo = std::min(to, i + 2);
        const double energy = prefix[size_t(to)] - prefix[size_t(from)] -
                              (prefix[size_t(innerTo)] - prefix[size_t(innerFrom)]);
        const long count = (to - from) - (innerTo - innerFrom);
        const double rms = count > 0 ? std::sqrt(std::max(0.0, energy) / double(count)) : 0.0;
        if (step > ratio * rms) clicks.push_back(i);
    }
    return clicks;
}

std::vector<silentStretch> findSilences(std::span<const float> samples, int rate,
                                        double thresholdDb, double minimumSeconds,
                                        double untilSeconds) {
    const double threshold = std::pow(10.0, thresholdDb / 20.0);
    const size_t end = std::min(samples.size(), size_t(untilSeconds * rate));
    std::vector<silentStretch> found;
    size_t start = 0;
    bool quiet = false;
    for (size_t i = 0; i <= end; ++i) {
        const bool below = i < end && std::abs(samples[i]) < threshold;
        if (below && !quiet) start = i;
        if (!below && quiet && double(i - start) / rate > minimumSeconds)
            found.push_back({double(start) / rate, double(i) / rate});
        quiet = below;
    }
    return found;
}

std::vector<double> findOnsets(std::span<const float> samples, int rate) {
    constexpr size_t frame = 512, hop = 128;
    std::vector<double> window(frame);
    for (size_t i = 0; i < frame; ++i)
        window[i] = 0.5 - 0.5 * std::cos(2.0 * 3.14159265358979323846 * double(i) / frame);

    // Frames start half a frame before the first sample, as if silence came before the
    // piece, so an onset right at the start can be seen.
    std::vector<double> flux;
    std::vector<double> previous(frame / 2 + 1, 0.0), current(frame / 2 + 1);
    std::vector<std::complex<double>> buffer(frame);
    const long n = long(samples.size()), half = long(frame / 2);
    for (long start = -half; start + long(frame) <= n; start += long(hop)) {
        for (long i = 0; i < long(frame); ++i) {
            const long at = start + i;
            buffer[size_t(i)] = at < 0 ? 0.0 : samples[size_t(at)] * window[size_t(i)];
        }
        fft(buffer);
        double sum = 0.0;
        for (size_t k = 0; k <= frame / 2; ++k) {
            current[k] = std::log1p(100.0 * std::abs(buffer[k]));
            sum += std::max(0.0, current[k] - previous[k]);
        }
        flux.push_back(sum);
        std::swap(previous, current);
    }

    // A peak is the largest flux within +-3 frames that also stands clear of the average
    // over the 140 ms around it (48 frames of 2.9 ms).
    std::vector<double> onsets;
    const long m = long(flux.size()), near = 3, wide = 24;
    for (long i = 0; i < m; ++i) {
        bool peak = flux[size_t(i)] > 0.0;
        for (long j = std::max(0L, i - near); peak && j <= std::min(m - 1, i + near); ++j)
            if (flux[size_t(j)] > flux[size_t(i)] || (flux[size_t(j)] == flux[size_t(i)] && j < i))
                peak = false;
        if (!peak) continue;
        double mean = 0.0;
        long count = 0;
        for (long j = std::max(0L, i - wide); j <= std::min(m - 1, i + wide); ++j, ++count)
            mean += flux[size_t(j)];
        mean /= double(count);
        if (flux[size_t(i)] > 1.5 * mean + 1.0)
            onsets.push_back(double(i) * hop / rate);
    }
    return onsets;
}

double nearestOnsetDistance(const std::vector<double>& onsets, double seconds) {
    double best = std::numeric_limits<double>::infinity();
    for (double t : onsets) best = std::min(best, std::abs(t - seconds));
    return best;
}
