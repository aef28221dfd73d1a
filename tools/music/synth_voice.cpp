// Oscillator mix, filter and envelopes of one voice.
#include "tools/music/synth_voice.h"

#include "tools/music/oscillator.h"

#include <cmath>

double noteHz(double note) { return 440.0 * std::exp2((note - 69.0) / 12.0); }

void synthVoice::noteOn(const instrument& k, double frequency, double velocity, double brightness,
                        noiseSource& random, double sampleRate) {
    kind = &k;
    rate = sampleRate;
    hz = frequency;
    gain = velocity * k.level;
    cutoffHz = k.cutoffHz * std::exp2(brightness);
    // A voice that is still sounding keeps its phases and envelope level, so a retrigger
    // continues from where the wave is instead of jumping to zero.
    if (!amp.active()) {
        for (double& p : phases) p = k.unison > 1 ? random.unit() : 0.0;
        filter.reset();
        smoothedOctaves = 0.0;
    }
    const double level = amp.value();
    amp = adsr(k.amp, rate);
    amp.startFrom(level);
    filterEnvelope = adsr(k.filterEnvelope, rate);
    amp.gateOn();
    filterEnvelope.gateOn();
    vibratoPhase = 0.0;
    glide = 1.0 - std::exp(-1.0 / (0.005 * rate));
    age = 0;
}

void synthVoice::noteOff() {
    amp.gateOff();
    filterEnvelope.gateOff();
}

double synthVoice::next() {
    if (!amp.active()) return 0.0;
    const instrument& k = *kind;
    double pitch = hz;
    if (k.vibratoCents > 0.0) {
        // Vibrato fades in over 300 ms so short notes stay straight.
        const double depth = std::min(1.0, age / (0.3 * rate)) * k.vibratoCents;
        pitch *= std::exp2(depth * osc::sine(vibratoPhase) / 1200.0);
        vibratoPhase = osc::advance(vibratoPhase, 5.5 / rate);
    }
    double sum = 0.0;
    for (int i = 0; i < k.unison; ++i) {
        const double cents = k.unison == 1 ? 0.0 : k.detuneCents * (2.0 * i / (k.unison - 1) - 1.0);
        const double dt = pitch * std::exp2(cents / 1200.0) / rate;
        const double p = phases[size_t(i)];
        switch (k.wave) {
        case waveform::saw: sum += osc::saw(p, dt); break;
        case waveform::pulse: sum += osc::pulse(p, dt, k.pulseWidth); break;
        case waveform::triangle: sum += osc::triangle(p); break;
        }
        phases[size_t(i)] = osc::advance(p, dt);
    }
    sum /= std::sqrt(double(k.unison));

    // The cutoff glides toward its target over about 5 ms so envelope jumps do not zip;
    // moving that slowly, it only needs new coefficients every few samples.
    const double target = k.envelopeOctaves * filterEnvelope.next();
    smoothedOctaves += (target - smoothedOctaves) * glide;
    if (age % controlInterval == 0) filter.setup(cutoffHz * std::exp2(smoothedOctaves), k.resonance, rate);
    const double out = filter.process(sum).low;
    ++age;
    return out * amp.next() * gain;
}
