// Master chain. The limiter looks ahead: the gain needed for every sample is known before the
// sample is played, and it is ramped down over the look-ahead window so it is fully applied
// when the peak arrives; afterwards it recovers exponentially.
#include "tools/music/master_chain.h"

#include <algorithm>
#include <cmath>

double softClip(double x, double knee) {
    const double a = std::abs(x);
    if (a <= knee) return x;
    const double room = 1.0 - knee;
    const double shaped = knee + room * std::tanh((a - knee) / room);
    return x < 0.0 ? -shaped : shaped;
}

std::vector<float> masterChain(std::span<const float> mix, const masterSettings& s, int rate) {
    const size_t n = mix.size();
    const double gain = std::pow(10.0, s.gainDb / 20.0);
    const double ceiling = std::pow(10.0, s.ceilingDb / 20.0);

    // One-pole high-pass at 20 Hz.
    const double pole = std::exp(-2.0 * 3.14159265358979323846 * 20.0 / rate);
    std::vector<double> shaped(n);
    double previousIn = 0.0, previousOut = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const double x = mix[i];
        previousOut = x - previousIn + pole * previousOut;
        previousIn = x;
        shaped[i] = softClip(previousOut * gain, s.clipKnee);
    }

    // Gain each sample needs on its own, then the smallest need over the window ahead of it
    // (a sliding minimum over a monotonic queue). Averaging those minima over the window
    // behind turns each dip into a straight ramp that is complete when the peak arrives, and
    // never lets any sample exceed the ceiling: every minimum in the average covers it.
    const size_t window = size_t(std::lround(s.lookAheadMs * 0.001 * rate));
    std::vector<double> needed(n);
    for (size_t i = 0; i < n; ++i) {
        const double a = std::abs(shaped[i]);
        needed[i] = a > ceiling ? ceiling / a : 1.0;
    }
    // The queue never holds more than the window's samples, so it lives in a ring.
    std::vector<double> ahead(n);
    const size_t ringSize = window + 2;
    std::vector<size_t> ring(ringSize);
    size_t head = 0, count = 0;
    for (size_t j = n; j-- > 0;) {
        while (count > 0 && needed[ring[(head + count - 1) % ringSize]] >= needed[j]) --count;
        ring[(head + count++) % ringSize] = j;
        while (ring[head] > j + window) {
            head = (head + 1) % ringSize;
            --count;
        }
        ahead[j] = needed[ring[head]];
    }

    std::vector<float> out(n);
    const double release = 1.0 - std::exp(-1.0 / (s.releaseMs * 0.001 * rate));
    // Before the start the window behind holds unity gain.
    double sum = double(window + 1);
    double current = 1.0;
    for (size_t i = 0; i < n; ++i) {
        sum += ahead[i] - (i > window ? ahead[i - window - 1] : 1.0);
        const double ramp = sum / double(window + 1);
        current = ramp < current ? ramp : current + (ramp - current) * release;
        // The running sum may drift by a few ulps; the sample's own need is a hard bound.
        out[i] = float(shaped[i] * std::min(current, needed[i]));
    }
    return out;
}
