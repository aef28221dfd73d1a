// The band-limited saw and pulse keep their shape and fold far less energy back below
// Nyquist than their naive forms.
#include "tools/music/oscillator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

constexpr double rate = 44100.0;

// Magnitude of one frequency in a signal (Goertzel), normalised so a unit sine gives 0.5.
double magnitudeAt(const std::vector<double>& x, double hz) {
    const double w = 2.0 * osc::pi * hz / rate;
    double s1 = 0.0, s2 = 0.0;
    for (double v : x) {
        const double s0 = v + 2.0 * std::cos(w) * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - 2.0 * std::cos(w) * s1 * s2;
    return std::sqrt(power) / double(x.size());
}

std::vector<double> render(double hz, const std::function<double(double, double)>& wave) {
    std::vector<double> out;
    double phase = 0.0;
    const double dt = hz / rate;
    for (int i = 0; i < 44100; ++i) {
        // A Hann window keeps the strong harmonics from leaking into the alias bins.
        const double window = 0.5 - 0.5 * std::cos(2.0 * osc::pi * i / 44100.0);
        out.push_back(wave(phase, dt) * window);
        phase = osc::advance(phase, dt);
    }
    return out;
}

TEST(Oscillator, SawAndPulseFoldBackLessThanTheirNaiveForms) {
    // At 4 kHz the 9th, 10th and 11th harmonics (36, 40 and 44 kHz) fold down to 8100, 4100
    // and 100 Hz, where they are heard most. A naive saw has them at 2/(n pi) of full scale
    // (about 0.018 to 0.014 after the window); the corrections must take 20 dB off.
    const double f0 = 4000.0;
    const auto blepSaw = render(f0, [](double p, double dt) { return osc::saw(p, dt); });
    const auto naiveSaw = render(f0, [](double p, double) { return 2.0 * p - 1.0; });
    const auto blepSquare = render(f0, [](double p, double dt) { return osc::pulse(p, dt, 0.5); });
    const auto naiveSquare = render(f0, [](double p, double) { return p < 0.5 ? 1.0 : -1.0; });
    for (double alias : {8100.0, 4100.0, 100.0}) {
        EXPECT_GT(magnitudeAt(naiveSaw, alias), 0.01) << alias;
        EXPECT_LT(magnitudeAt(blepSaw, alias), 0.1 * magnitudeAt(naiveSaw, alias)) << alias;
    }
    // The square has odd harmonics only: the 9th and 11th.
    for (double alias : {8100.0, 100.0}) {
        EXPECT_GT(magnitudeAt(naiveSquare, alias), 0.02) << alias;
        EXPECT_LT(magnitudeAt(blepSquare, alias), 0.1 * magnitudeAt(naiveSquare, alias)) << alias;
    }
    // The fundamental is untouched: 2/pi for the saw, 4/pi for the square, halved by the
    // Goertzel normalisation and again by the window's mean.
    EXPECT_NEAR(magnitudeAt(blepSaw, f0), 0.25 * 2.0 / osc::pi, 0.005);
    EXPECT_NEAR(magnitudeAt(blepSquare, f0), 0.25 * 4.0 / osc::pi, 0.01);
}

TEST(Oscillator, ShapesAwayFromTheJumps) {
    const double dt = 100.0 / rate;
    EXPECT_DOUBLE_EQ(osc::saw(0.25, dt), -0.5);
    EXPECT_DOUBLE_EQ(osc::saw(0.75, dt), 0.5);
    EXPECT_DOUBLE_EQ(osc::pulse(0.1, dt, 0.25), 1.0);
    EXPECT_DOUBLE_EQ(osc::pulse(0.5, dt, 0.25), -1.0);
    EXPECT_DOUBLE_EQ(osc::triangle(0.0), -1.0);
    EXPECT_DOUBLE_EQ(osc::triangle(0.5), 1.0);
    EXPECT_DOUBLE_EQ(osc::triangle(0.75), 0.0);
}

TEST(Oscillator, PulseWidthSetsTheMeanLevel) {
    // High for a quarter of the cycle: mean 0.25 - 0.75 = -0.5.
    double sum = 0.0, phase = 0.0;
    const double dt = 441.0 / rate;  // exactly 100 samples a cycle
    for (int i = 0; i < 10000; ++i) {
        sum += osc::pulse(phase, dt, 0.25);
        phase = osc::advance(phase, dt);
    }
    EXPECT_NEAR(sum / 10000.0, -0.5, 0.01);
}

TEST(Oscillator, PhaseWrapsIntoTheUnitInterval) {
    EXPECT_DOUBLE_EQ(osc::advance(0.75, 0.5), 0.25);
    EXPECT_DOUBLE_EQ(osc::advance(0.25, 0.5), 0.75);
    EXPECT_DOUBLE_EQ(osc::advance(0.5, 0.5), 0.0);
}

}  // namespace
