// The master chain removes DC, passes quiet material untouched, and holds loud material
// under the ceiling, starting to turn it down before the peak arrives.
#include "tools/music/master_chain.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int rate = 44100;
constexpr double pi = 3.14159265358979323846;
constexpr masterSettings plain{0.0, 0.7, -1.5, 3.0, 80.0};

std::vector<float> sine(double hz, double amplitude, int samples, double offset = 0.0) {
    std::vector<float> x;
    for (int i = 0; i < samples; ++i) x.push_back(float(offset + amplitude * std::sin(2.0 * pi * hz * i / rate)));
    return x;
}

TEST(MasterChain, RemovesDcOffset) {
    const auto out = masterChain(sine(440.0, 0.2, 2 * rate, 0.3), plain, rate);
    double mean = 0.0;
    for (int i = rate; i < 2 * rate; ++i) mean += out[size_t(i)];
    EXPECT_NEAR(mean / rate, 0.0, 1e-3);
}

TEST(MasterChain, QuietMaterialPassesUnchanged) {
    const auto in = sine(1000.0, 0.3, rate);
    const auto out = masterChain(in, plain, rate);
    double worst = 0.0;
    for (int i = 4410; i < rate; ++i) worst = std::max(worst, double(std::abs(out[size_t(i)] - in[size_t(i)])));
    // Only the 20 Hz high-pass's phase lead at 1 kHz, atan(0.02), about 0.3 * 0.02.
    EXPECT_LT(worst, 0.008);
}

TEST(MasterChain, LoudMaterialStaysUnderTheCeiling) {
    const masterSettings hot{12.0, 0.7, -1.5, 3.0, 80.0};
    const float ceiling = float(std::pow(10.0, -1.5 / 20.0));
    const auto out = masterChain(sine(200.0, 0.9, rate), hot, rate);
    float peak = 0.0f;
    for (float x : out) peak = std::max(peak, std::abs(x));
    EXPECT_LE(peak, ceiling);
    EXPECT_GT(peak, 0.98f * ceiling);
}

TEST(MasterChain, LimiterTurnsDownBeforeTheSpikeArrives) {
    // A quiet tone with one spike at sample 20000: 3 ms of look-ahead is 132 samples.
    auto in = sine(1000.0, 0.1, 30000);
    in[20000] = 3.0f;
    const auto out = masterChain(in, plain, rate);
    // The clipper has already bent the spike below full scale; the limiter brings it
    // exactly to the ceiling.
    const float ceiling = float(std::pow(10.0, -1.5 / 20.0));
    EXPECT_NEAR(std::abs(out[20000]), ceiling, 1e-6);
    // Gain at the largest input sample among the next quarter period (11 samples).
    const auto ratioAt = [&](int i) {
        int best = i;
        for (int j = i; j < i + 11; ++j)
            if (std::abs(in[size_t(j)]) > std::abs(in[size_t(best)])) best = j;
        return double(out[size_t(best)]) / double(in[size_t(best)]);
    };
    // Untouched (but for the high-pass) until the window reaches the spike...
    for (int i : {19700, 19800, 19850}) EXPECT_NEAR(ratioAt(i), 1.0, 0.02) << i;
    // ...then ramping down steadily across it.
    EXPECT_LT(ratioAt(19930), 0.97);
    EXPECT_LT(ratioAt(19960), ratioAt(19930));
    EXPECT_LT(ratioAt(19985), ratioAt(19960));
}

TEST(MasterChain, SoftClipBendsOnlyAboveTheKnee) {
    const double cases[][2] = {{0.0, 0.0}, {0.5, 0.5}, {0.7, 0.7}, {-0.7, -0.7}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(softClip(c[0], 0.7), c[1]);
    EXPECT_LT(softClip(0.8, 0.7), 0.8);
    EXPECT_GT(softClip(0.8, 0.7), 0.7);
    EXPECT_LT(softClip(5.0, 0.7), 1.0);
    EXPECT_GT(softClip(5.0, 0.7), softClip(2.0, 0.7));
    EXPECT_DOUBLE_EQ(softClip(-0.9, 0.7), -softClip(0.9, 0.7));
}

}  // namespace
