// The filter's steady-state gains match the analogue response it models: flat below the
// cutoff, Q at the cutoff, 12 dB per octave beyond.
#include "tools/music/state_variable_filter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double rate = 44100.0;
constexpr double pi = 3.14159265358979323846;

struct response {
    double low, band, high;
};

// Gain of each output for a sine, measured after the filter has settled.
response measure(double cutoff, double q, double hz) {
    stateVariableFilter f;
    f.setup(cutoff, q, rate);
    double low = 0.0, band = 0.0, high = 0.0;
    const int settle = 44100, length = 44100;
    for (int i = 0; i < settle + length; ++i) {
        const filterOutputs o = f.process(std::sin(2.0 * pi * hz * i / rate));
        if (i >= settle) {
            low = std::max(low, std::abs(o.low));
            band = std::max(band, std::abs(o.band));
            high = std::max(high, std::abs(o.high));
        }
    }
    return {low, band, high};
}

double db(double gain) { return 20.0 * std::log10(gain); }

TEST(StateVariableFilter, GainsAroundTheCutoff) {
    struct row {
        double hz, lowDb, highDb;
    };
    // Cutoff 1 kHz, Q = 1/sqrt(2): a Butterworth pair, -3 dB at the cutoff; an octave either
    // side the far output is down 12.3 dB (1/sqrt(1 + 2^4)).
    const row rows[] = {
        {50.0, 0.0, -52.0},
        {500.0, -0.26, -12.3},
        {1000.0, -3.01, -3.01},
        {2000.0, -12.3, -0.26},
    };
    for (const row& r : rows) {
        const response g = measure(1000.0, 1.0 / std::sqrt(2.0), r.hz);
        EXPECT_NEAR(db(g.low), r.lowDb, 0.4) << r.hz;
        EXPECT_NEAR(db(g.high), r.highDb, 0.4) << r.hz;
    }
}

TEST(StateVariableFilter, ResonancePeaksAtTheCutoff) {
    // At the cutoff the low-pass and the band-pass output both have a gain of Q.
    const response g = measure(800.0, 4.0, 800.0);
    EXPECT_NEAR(g.low, 4.0, 0.05);
    EXPECT_NEAR(g.band, 4.0, 0.05);
}

TEST(StateVariableFilter, StaysStableWhenTheCutoffMovesEverySample) {
    stateVariableFilter f;
    double peak = 0.0;
    for (int i = 0; i < 44100; ++i) {
        f.setup(100.0 * std::pow(200.0, 0.5 + 0.5 * std::sin(i * 0.01)), 8.0, rate);
        const double x = (i / 50) % 2 ? 1.0 : -1.0;
        peak = std::max(peak, std::abs(f.process(x).low));
    }
    EXPECT_TRUE(std::isfinite(peak));
    EXPECT_LT(peak, 20.0);
}

TEST(StateVariableFilter, CutoffIsClampedBelowNyquist) {
    // Asked for 30 kHz, it acts at 0.45 * 44100 = 19845 Hz: still a low-pass, not a blow-up.
    const response g = measure(30000.0, 0.7071, 1000.0);
    EXPECT_NEAR(g.low, 1.0, 0.01);
}

}  // namespace
