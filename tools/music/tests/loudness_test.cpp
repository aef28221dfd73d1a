// Loudness against the values a broadcast meter must give: a 997 Hz sine's level in LUFS,
// the two gates, and a true peak hidden between samples.
#include "tools/music/loudness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int rate = 44100;
constexpr double pi = 3.14159265358979323846;

void appendSine(std::vector<float>& x, double hz, double amplitude, double seconds, double phase = 0.0) {
    const int n = int(seconds * rate);
    for (int i = 0; i < n; ++i) x.push_back(float(amplitude * std::sin(2.0 * pi * hz * i / rate + phase)));
}

TEST(Loudness, SineAt997HzReadsItsLevel) {
    // A full-scale 997 Hz sine on one channel reads -3.01 LUFS; each factor of 10 in
    // amplitude takes 20 LU off.
    const double cases[][2] = {{1.0, -3.01}, {0.1, -23.01}, {0.01, -43.01}};
    for (const auto& c : cases) {
        std::vector<float> x;
        appendSine(x, 997.0, c[0], 5.0);
        EXPECT_NEAR(integratedLoudness(x, rate), c[1], 0.1) << c[0];
    }
}

TEST(Loudness, SilenceAndVeryQuietPassagesAreGatedOut) {
    // 10 s at -23 LUFS then 10 s of silence: the absolute gate drops the silence.
    std::vector<float> withSilence;
    appendSine(withSilence, 997.0, 0.1, 10.0);
    withSilence.resize(withSilence.size() + 10 * rate, 0.0f);
    EXPECT_NEAR(integratedLoudness(withSilence, rate), -23.01, 0.1);
    // 10 s at -23 then 10 s at -63 LUFS: above the absolute gate, below the relative one.
    // Ungated, the mean would read about -26.
    std::vector<float> withWhisper;
    appendSine(withWhisper, 997.0, 0.1, 10.0);
    appendSine(withWhisper, 997.0, 0.001, 10.0);
    EXPECT_NEAR(integratedLoudness(withWhisper, rate), -23.01, 0.15);
    // Nothing above -70 LUFS at all: no loudness.
    std::vector<float> silent(5 * rate, 0.0f);
    EXPECT_EQ(integratedLoudness(silent, rate), -HUGE_VAL);
}

TEST(Loudness, TruePeakFindsThePeakBetweenSamples) {
    // A sine at a quarter of the rate, 45 degrees off: every sample sits at 0.5 * 0.707,
    // -9.03 dBFS, while the wave itself peaks at 0.5, -6.02 dBTP. It fades in and out over
    // 0.1 s: a sine cut off hard rings above its level at the cut, in any interpolator.
    std::vector<float> x;
    appendSine(x, rate / 4.0, 0.5, 1.0, pi / 4.0);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] *= float(std::min({1.0, double(i) / 4410.0, double(x.size() - 1 - i) / 4410.0}));
    float samplePeak = 0.0f;
    for (float v : x) samplePeak = std::max(samplePeak, std::abs(v));
    EXPECT_NEAR(20.0 * std::log10(samplePeak), -9.03, 0.01);
    EXPECT_NEAR(truePeakDb(x), -6.02, 0.05);
    // A slow sine's true peak is its sample peak.
    std::vector<float> slow;
    appendSine(slow, 100.0, 0.25, 1.0);
    EXPECT_NEAR(truePeakDb(slow), -12.04, 0.05);
}

}  // namespace
