// Drums built from nothing but sines, noise and filters. Each drum is a small state machine
// started by trigger() and read one sample at a time; all noise is seeded.
#pragma once

#include "tools/music/noise.h"
#include "tools/music/state_variable_filter.h"

// A sine swept down from 180 Hz toward 50 Hz, a short noise click on top, softly driven.
class kickDrum {
public:
    explicit kickDrum(double rate);
    void trigger(double velocity, double decayMs);
    double next();

private:
    double rate;
    double phase = 0.0, gain = 0.0, decay = 0.0, level = 0.0;
    long age = -1;
    noiseSource noise{0x6b69636b};
};

// A falling 200 Hz tone under noise band-passed around 4 kHz, about 40:60.
class snareDrum {
public:
    explicit snareDrum(double rate);
    void trigger(double velocity);
    double next();

private:
    double rate;
    double phase = 0.0, gain = 0.0;
    long age = -1;
    noiseSource noise{0x736e6172};
    stateVariableFilter band;
};

// Closed and open hats share one voice: a closed hat cuts the ringing of an open one.
class hiHat {
public:
    explicit hiHat(double rate);
    void trigger(double velocity, bool open);
    double next();

private:
    double rate;
    double level = 0.0, decay = 0.0;
    noiseSource noise{0x68617473};
    stateVariableFilter high, high2;
};

// Long bright noise wash over a few inharmonic squares, for accents and section starts.
class crashCymbal {
public:
    explicit crashCymbal(double rate);
    void trigger(double velocity);
    double next();

private:
    double rate;
    double level = 0.0, decay = 0.0, attack = 0.0;
    double phases[4] = {};
    noiseSource noise{0x63726173};
    stateVariableFilter high, low;
};

// Noise swept up through a band-pass while it swells, over a given number of samples.
class noiseRiser {
public:
    explicit noiseRiser(double rate);
    void trigger(double velocity, long lengthSamples);
    double next();

private:
    double rate;
    double gain = 0.0;
    long age = 0, length = 0;
    noiseSource noise{0x72697365};
    stateVariableFilter band;
};
