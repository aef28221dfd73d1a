// Zero-delay-feedback state-variable filter (trapezoidal integrators): stays stable and in
// tune when the cutoff moves every sample, which the envelope-swept bass and plucks need.
#pragma once

#include <algorithm>
#include <cmath>

struct filterOutputs {
    double low, band, high;
};

class stateVariableFilter {
public:
    // Cutoff is clamped below 0.45 of the sample rate, where tan() would run away.
    void setup(double cutoffHz, double q, double rate) {
        const double fc = std::clamp(cutoffHz, 10.0, 0.45 * rate);
        g = std::tan(3.14159265358979323846 * fc / rate);
        k = 1.0 / q;
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }

    filterOutputs process(double in) {
        const double v3 = in - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        return {v2, v1, in - k * v1 - v2};
    }

    void reset() { ic1 = ic2 = 0.0; }

private:
    double g = 0.0, k = 1.0, a1 = 0.0, a2 = 0.0, a3 = 0.0;
    double ic1 = 0.0, ic2 = 0.0;
};
