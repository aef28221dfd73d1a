// Drum voices: the kick's pitch sweep and decay, the snare's two bodies, the hats' band and
// the closed hat cutting the open one, the crash's length and the riser's rising pitch.
#include "tools/music/drums.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double rate = 44100.0;

template <typename drum>
std::vector<double> play(drum& d, int samples) {
    std::vector<double> out;
    for (int i = 0; i < samples; ++i) out.push_back(d.next());
    return out;
}

// Rising zero crossings per second within [from, to) samples.
double pitchBetween(const std::vector<double>& x, int from, int to) {
    int crossings = 0, first = -1, last = -1;
    for (int i = from + 1; i < to; ++i)
        if (x[size_t(i - 1)] < 0.0 && x[size_t(i)] >= 0.0) {
            if (first < 0) first = i;
            last = i;
            ++crossings;
        }
    return crossings > 1 ? (crossings - 1) * rate / double(last - first) : 0.0;
}

double rms(const std::vector<double>& x, int from, int to) {
    double sum = 0.0;
    for (int i = from; i < to; ++i) sum += x[size_t(i)] * x[size_t(i)];
    return std::sqrt(sum / double(to - from));
}

// Share of the signal's energy left after a 6 kHz high-pass: 1 for pure hiss, near 0 for a
// low tone.
double highShare(const std::vector<double>& x) {
    stateVariableFilter f;
    f.setup(6000.0, 0.7071, rate);
    double all = 0.0, high = 0.0;
    for (double v : x) {
        const double h = f.process(v).high;
        all += v * v;
        high += h * h;
    }
    return high / all;
}

TEST(Drums, KickSweepsDownAndDies) {
    kickDrum kick(rate);
    kick.trigger(1.0, 300.0);
    const auto x = play(kick, 44100);
    // From ~180 Hz (about 150 Hz over the first 10 ms) down to near 50 Hz after 150 ms.
    EXPECT_GT(pitchBetween(x, 0, 441), 120.0);
    EXPECT_NEAR(pitchBetween(x, 6615, 13230), 50.0, 6.0);
    EXPECT_LE(std::abs(x[0]), 0.2);  // fades in, no step from silence
    EXPECT_GT(rms(x, 0, 2205), 0.3);
    EXPECT_LT(rms(x, 13230, 15435), 0.001);  // 300 ms: 60 dB down
}

TEST(Drums, SnareHasToneAndHiss) {
    snareDrum snare(rate);
    snare.trigger(1.0);
    const auto x = play(snare, 44100);
    const double share = highShare(std::vector<double>(x.begin(), x.begin() + 4410));
    EXPECT_GT(share, 0.05);
    EXPECT_LT(share, 0.9);
    EXPECT_LT(rms(x, 30000, 44100), 1e-3);
}

TEST(Drums, HatsAreHighAndTheClosedOneCutsTheOpen) {
    hiHat open(rate), cut(rate);
    open.trigger(1.0, true);
    cut.trigger(1.0, true);
    std::vector<double> a, b;
    for (int i = 0; i < 8820; ++i) {
        if (i == 441) cut.trigger(0.5, false);
        a.push_back(open.next());
        b.push_back(cut.next());
    }
    EXPECT_GT(highShare(a), 0.8);
    // 100 ms in: the open hat still rings; the one closed at 10 ms is 40 dB quieter.
    EXPECT_GT(rms(a, 4410, 6615), 0.05);
    EXPECT_LT(rms(b, 4410, 6615), 0.01 * rms(a, 4410, 6615));
}

TEST(Drums, CrashRingsForSecondsAndStops) {
    crashCymbal crash(rate);
    crash.trigger(1.0);
    const auto x = play(crash, 4 * 44100);
    EXPECT_GT(rms(x, 44100 / 2, 44100), 0.01);
    EXPECT_LT(rms(x, 3 * 44100, 4 * 44100), 1e-4);
}

TEST(Drums, RiserClimbsAndEndsWithItsLength) {
    noiseRiser riser(rate);
    riser.trigger(1.0, 44100);
    const auto x = play(riser, 44100 + 100);
    // Quiet at the start, loud near the end, silent after it.
    EXPECT_LT(rms(x, 0, 4410), 0.1 * rms(x, 35280, 39690));
    EXPECT_LT(highShare(std::vector<double>(x.begin(), x.begin() + 22050)),
              highShare(std::vector<double>(x.begin() + 33075, x.begin() + 44100)));
    EXPECT_EQ(x[44100], 0.0);
    EXPECT_LT(std::abs(x[44099]), 0.01);
}

}  // namespace
