// The delay repeats on time and darker each time, the reverb's tail dies away, and the
// ducker dips by its depth within 2 ms and comes back over its release.
#include "tools/music/effects.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double rate = 44100.0;

TEST(Effects, DelayRepeatsEveryDelayAndFeedsBackHalf) {
    feedbackDelay echo(1000, 0.5, rate);
    std::vector<double> out;
    for (int i = 0; i < 3001; ++i) out.push_back(echo.process(i < 200 ? 1.0 : 0.0));
    // A 200-sample block of 1 comes back at 1000 unchanged, and at 2000 through the loop's
    // low-pass (unity for a block this long, once settled) times 0.5.
    EXPECT_DOUBLE_EQ(out[999], 0.0);
    EXPECT_DOUBLE_EQ(out[1000], 1.0);
    EXPECT_DOUBLE_EQ(out[1199], 1.0);
    EXPECT_DOUBLE_EQ(out[1200], 0.0);
    EXPECT_NEAR(out[2150], 0.5, 0.01);
    EXPECT_NEAR(out[1999], 0.0, 0.01);
}

TEST(Effects, ReverbTailDecaysAndCarriesNoLows) {
    reverb room(rate);
    std::vector<double> out;
    for (int i = 0; i < 3 * 44100; ++i) out.push_back(room.process(i == 0 ? 1.0 : 0.0));
    const auto energy = [&](int from, int to) {
        double e = 0.0;
        for (int i = from; i < to; ++i) e += out[size_t(i)] * out[size_t(i)];
        return e;
    };
    EXPECT_GT(energy(0, 22050), 0.0);
    EXPECT_LT(energy(44100, 66150), 0.01 * energy(0, 22050));
    EXPECT_LT(energy(2 * 44100, 3 * 44100), 1e-6 * energy(0, 22050));
    // A steady input gives no steady output: the return is high-passed at 250 Hz.
    reverb steady(rate);
    double last = 0.0;
    for (int i = 0; i < 4 * 44100; ++i) last = steady.process(1.0);
    EXPECT_LT(std::abs(last), 1e-3);
}

TEST(Effects, DuckerDipsAndRecovers) {
    ducker duck(8.0, 200.0, rate);
    EXPECT_DOUBLE_EQ(duck.next(), 1.0);
    duck.trigger();
    double g = 1.0;
    const double floorGain = std::pow(10.0, -8.0 / 20.0);  // 0.398
    for (int i = 0; i < 88; ++i) g = duck.next();          // 2 ms is 88.2 samples
    EXPECT_GT(g, floorGain);
    EXPECT_NEAR(g, floorGain, 0.002);
    g = duck.next();
    EXPECT_DOUBLE_EQ(g, floorGain);
    // The release is set to fall 40 dB (a factor e^-4.6) in 200 ms.
    for (int i = 0; i < 8820; ++i) g = duck.next();
    EXPECT_NEAR(g, 1.0 - (1.0 - floorGain) * std::exp(-4.6), 1e-4);
}

}  // namespace
