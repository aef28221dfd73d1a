// The checks find what they look for in small fixtures (a click in a sine, a gap in a tone,
// bursts at known times) and nothing in clean material.
#include "tools/music/audio_checks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int rate = 44100;
constexpr double pi = 3.14159265358979323846;

std::vector<float> sine(double hz, double amplitude, double seconds) {
    std::vector<float> x;
    for (int i = 0; i < int(seconds * rate); ++i) x.push_back(float(amplitude * std::sin(2.0 * pi * hz * i / rate)));
    return x;
}

TEST(AudioChecks, ClippedSamplesAndDc) {
    const std::vector<float> x{0.5f, 1.0f, -1.0f, 0.9999f, -1.5f, 0.0f};
    EXPECT_EQ(clippedSamples(x), 3);
    EXPECT_NEAR(dcOffset(x), (0.5 + 1.0 - 1.0 + 0.9999 - 1.5) / 6.0, 1e-7);
    EXPECT_EQ(dcOffset(std::vector<float>{}), 0.0);
}

TEST(AudioChecks, FindsAClickButNotATransient) {
    auto x = sine(440.0, 0.5, 1.0);
    EXPECT_TRUE(findClicks(x).empty());
    // A one-sample glitch in the middle of the tone.
    x[22050] += 0.3f;
    const auto clicks = findClicks(x);
    ASSERT_FALSE(clicks.empty());
    EXPECT_GE(clicks.front(), 22050);
    EXPECT_LE(clicks.back(), 22051);
    // A kick-like start: a low tone beginning from silence over ten samples.
    std::vector<float> hit(4410, 0.0f);
    for (int i = 0; i < 8820; ++i)
        hit.push_back(float(0.9 * std::min(1.0, i / 10.0) * std::exp(-i / 2000.0) * std::sin(2.0 * pi * 60.0 * i / rate + pi / 2)));
    EXPECT_TRUE(findClicks(hit).empty());
}

TEST(AudioChecks, SilencesLongerThanTheLimit) {
    std::vector<float> x = sine(220.0, 0.3, 1.0);
    x.resize(x.size() + size_t(0.4 * rate), 0.001f);  // -60 dBFS for 0.4 s: short enough
    auto more = sine(220.0, 0.3, 1.0);
    x.insert(x.end(), more.begin(), more.end());
    x.resize(x.size() + size_t(0.6 * rate), 0.0f);  // 0.6 s of nothing
    x.insert(x.end(), more.begin(), more.end());
    const auto found = findSilences(x, rate, -50.0, 0.5, 100.0);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(found[0].startSeconds, 2.4, 0.01);
    EXPECT_NEAR(found[0].endSeconds, 3.0, 0.01);
    // Not looked for past the given end.
    EXPECT_TRUE(findSilences(x, rate, -50.0, 0.5, 2.5).empty());
    // A quiet bed above the threshold is no silence.
    std::vector<float> bed(size_t(2 * rate), 0.01f);
    EXPECT_TRUE(findSilences(bed, rate, -50.0, 0.5, 100.0).empty());
}

TEST(AudioChecks, OnsetsAtBurstsOverASteadyTone) {
    auto x = sine(330.0, 0.1, 3.0);
    const double times[] = {0.5, 1.0, 1.73, 2.4};
    uint32_t seed = 1;
    for (double t : times)
        for (int i = 0; i < 4410; ++i) {
            seed = seed * 1664525u + 1013904223u;
            const double noise = double(seed) / 2147483648.0 - 1.0;
            x[size_t(t * rate) + size_t(i)] += float(0.5 * noise * std::exp(-i / 600.0));
        }
    const auto onsets = findOnsets(x, rate);
    for (double t : times) EXPECT_LT(nearestOnsetDistance(onsets, t), 0.010) << t;
    // Nothing else in between: the steady tone raises no onsets of its own.
    for (double t : onsets) EXPECT_LT(std::min({std::abs(t - 0.0), std::abs(t - 0.5), std::abs(t - 1.0),
                                                std::abs(t - 1.73), std::abs(t - 2.4)}),
                                      0.02)
                                << t;
    EXPECT_TRUE(std::isinf(nearestOnsetDistance({}, 1.0)));
}

}  // namespace
