// Send effects and the kick-driven ducker that sit between the voices and the master chain.
#pragma once

#include "tools/music/state_variable_filter.h"

#include <array>
#include <vector>

// Echo with its repeats darkened inside the loop, so each one is duller than the last.
class feedbackDelay {
public:
    feedbackDelay(long delaySamples, double feedback, double rate);
    double process(double in);

private:
    std::vector<double> line;
    size_t position = 0;
    double feedback;
    stateVariableFilter tone;
};

// Eight damped combs in parallel into four all-passes in series; the return is band-limited
// to 250 Hz - 7 kHz so the tail neither booms nor hisses.
class reverb {
public:
    explicit reverb(double rate);
    double process(double in);

private:
    struct comb {
        std::vector<double> line;
        size_t position = 0;
        double store = 0.0;
    };
    struct allPass {
        std::vector<double> line;
        size_t position = 0;
    };
    std::array<comb, 8> combs;
    std::array<allPass, 4> allPasses;
    stateVariableFilter lowCut, highCut;
};

// Gain that dips when the kick sounds and recovers over the release: 2 ms down, then back.
class ducker {
public:
    ducker(double depthDb, double releaseMs, double rate);
    void trigger() { attacking = true; }
    double next();

private:
    double floorGain;
    double attackStep, releaseCoef;
    double amount = 0.0;
    bool attacking = false;
};
