// Integrated loudness: a high shelf (+4 dB above ~1.7 kHz, the head's effect) and a 38 Hz
// high-pass weight the signal; 400 ms blocks overlapping by 75 % are gated first at -70 LUFS,
// then at 10 LU below the mean of what passed. True peak: 4x oversampling through a
// windowed-sinc interpolator.
#include "tools/music/loudness.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double pi = 3.14159265358979323846;

struct biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    double process(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The weighting's analogue prototypes, moved to the sample rate by the bilinear transform.
biquad headShelf(int rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(pi * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

biquad lowCut(int rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(pi * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

double blockLoudness(double meanSquare) { return -0.691 + 10.0 * std::log10(meanSquare); }

}  // namespace

double integratedLoudness(std::span<const float> samples, int rate) {
    biquad shelf = headShelf(rate), cut = lowCut(rate);
    const size_t step = size_t(rate) / 10;
    const size_t steps = samples.size() / step;
    std::vector<double> stepEnergy(steps, 0.0);
    for (size_t i = 0; i < steps * step; ++i) {
        const double y = cut.process(shelf.process(samples[i]));
        stepEnergy[i / step] += y * y;
    }
    std::vector<double> blocks;
    for (size_t i = 0; i + 4 <= steps; ++i)
        blocks.push_back((stepEnergy[i] + stepEnergy[i + 1] + stepEnergy[i + 2] + stepEnergy[i + 3]) /
                         double(4 * step));

    const auto gatedMean = [&](double gate) {
        double sum = 0.0;
        size_t count = 0;
        for (double z : blocks)
            if (z > 0.0 && blockLoudness(z) > gate) {
                sum += z;
                ++count;
            }
        return count ? sum / double(count) : 0.0;
    };
    const double absolute = gatedMean(-70.0);
    if (absolute <= 0.0) return -HUGE_VAL;
    const double relative = gatedMean(blockLoudness(absolute) - 10.0);
    return blockLoudness(relative);
}

double truePeakDb(std::span<const float> samples) {
    constexpr int factor = 4, taps = 12;  // taps per phase
    // Phase p interpolates at p/4 of the way from sample i to i+1.
    double kernel[factor][2 * taps];
    for (int p = 0; p < factor; ++p)
        for (int t = 0; t < 2 * taps; ++t) {
            const double x = double(t - taps + 1) - double(p) / factor;
            const double sinc = x == 0.0 ? 1.0 : std::sin(pi * x) / (pi * x);
            const double window = 0.5 + 0.5 * std::cos(pi * x / taps);
            kernel[p][t] = sinc * window;
        }
    double peak = 0.0;
    const long n = long(samples.size());
    for (long i = 0; i < n; ++i) {
        peak = std::max(peak, double(std::abs(samples[size_t(i)])));
        for (int p = 1; p < factor; ++p) {
            double sum = 0.0;
            for (int t = 0; t < 2 * taps; ++t) {
                const long j = i - taps + 1 + t;
                if (j >= 0 && j < n) sum += kernel[p][t] * samples[size_t(j)];
            }
            peak = std::max(peak, std::abs(sum));
        }
    }
    return 20.0 * std::log10(std::max(peak, 1e-12));
}
