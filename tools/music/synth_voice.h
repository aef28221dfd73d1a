// One voice of a melodic instrument: oscillators, a filter whose cutoff follows its own
// envelope, and an amplitude envelope. The pitch can change while the note sounds, which is
// how arpeggios step through a chord without retriggering.
#pragma once

#include "tools/music/envelope.h"
#include "tools/music/noise.h"
#include "tools/music/state_variable_filter.h"

#include <array>

enum class waveform { saw, pulse, triangle };

struct instrument {
    waveform wave;
    int unison;          // detuned copies of the oscillator, 1 to 3
    double detuneCents;  // spread of the outer copies
    double pulseWidth;
    adsrShape amp;
    adsrShape filterEnvelope;
    double cutoffHz;
    double envelopeOctaves;
    double resonance;  // Q
    double level;
    double vibratoCents;  // 0 for none; starts after the attack, at 5.5 Hz
};

class synthVoice {
public:
    // `brightness` moves the filter's cutoff, in octaves, for this note.
    void noteOn(const instrument& kind, double frequency, double velocity, double brightness,
                noiseSource& random, double rate);
    void setFrequency(double frequency) { hz = frequency; }
    void noteOff();
    bool active() const { return amp.active(); }
    double next();

private:
    const instrument* kind = nullptr;
    double rate = 44100.0;
    double hz = 0.0;
    double gain = 0.0;
    double cutoffHz = 0.0;
    std::array<double, 3> phases{};
    adsr amp, filterEnvelope;
    stateVariableFilter filter;
    static constexpr long controlInterval = 8;
    double smoothedOctaves = 0.0;
    double glide = 0.0;
    double vibratoPhase = 0.0;
    long age = 0;
};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double noteHz(double note);
