// Drum voices. Times are in samples from the trigger; the shapes follow the usual analogue
// drum machine recipes, tuned by ear against the spectrogram.
#include "tools/music/drums.h"

#include "tools/music/oscillator.h"

#include <cmath>

namespace {

double decayPerSample(double ms, double rate) { return std::exp(-1.0 / (ms * 0.001 * rate)); }

}  // namespace

kickDrum::kickDrum(double r) : rate(r) {}

void kickDrum::trigger(double velocity, double decayMs) {
    gain = velocity;
    decay = decayPerSample(decayMs / 6.9, rate);
    level = 1.0;
    phase = 0.0;
    age = 0;
}

double kickDrum::next() {
    if (age < 0) return 0.0;
    const double t = double(age) / rate;
    const double hz = 50.0 + 130.0 * std::exp(-t / 0.030);
    double body = osc::sine(phase);
    phase = osc::advance(phase, hz / rate);
    // A 0.5 ms fade-in keeps the first cycle from starting as a step.
    body *= std::min(1.0, t / 0.0005) * level;
    level *= decay;
    double click = 0.0;
    if (t < 0.003) click = 0.18 * noise.next() * (1.0 - t / 0.003);
    ++age;
    if (level < 1e-6) age = -1;
    return gain * std::tanh(1.6 * (body + click)) / std::tanh(1.6);
}

snareDrum::snareDrum(double r) : rate(r) { band.setup(4000.0, 0.9, rate); }

void snareDrum::trigger(double velocity) {
    gain = velocity;
    phase = 0.0;
    age = 0;
}

double snareDrum::next() {
    if (age < 0) return 0.0;
    const double t = double(age) / rate;
    const double hz = 160.0 + 40.0 * std::exp(-t / 0.02);
    const double tone = osc::sine(phase) * std::exp(-t / 0.080 * 2.3);
    phase = osc::advance(phase, hz / rate);
    const double rattle = band.process(noise.next()).band * 2.2 * std::exp(-t / 0.200 * 2.3);
    const double attack = std::min(1.0, t / 0.0007);
    ++age;
    if (t > 1.0) age = -1;
    return gain * attack * (0.4 * tone + 0.6 * rattle);
}

hiHat::hiHat(double r) : rate(r) {
    high.setup(8000.0, 0.7, rate);
    high2.setup(7000.0, 0.7, rate);
}

void hiHat::trigger(double velocity, bool open) {
    level = velocity;
    decay = decayPerSample((open ? 300.0 : 40.0) / 4.6, rate);
}

double hiHat::next() {
    if (level < 1e-6) return 0.0;
    const double out = high2.process(high.process(noise.next()).high).high * level;
    level *= decay;
    return out;
}

crashCymbal::crashCymbal(double r) : rate(r) {
    high.setup(4000.0, 0.7, rate);
    low.setup(12000.0, 0.7, rate);
}

void crashCymbal::trigger(double velocity) {
    level = velocity;
    attack = 0.0;
    decay = decayPerSample(1800.0 / 6.9, rate);
}

double crashCymbal::next() {
    if (level < 1e-6) return 0.0;
    // Square waves at unrelated frequencies give the metallic ring under the noise.
    static constexpr double ring[4] = {540.0, 800.0, 1173.0, 1587.0};
    double metal = 0.0;
    for (int i = 0; i < 4; ++i) {
        metal += phases[i] < 0.5 ? 0.25 : -0.25;
        phases[i] = osc::advance(phases[i], ring[i] / rate);
    }
    const double out = low.process(high.process(noise.next() + 0.5 * metal).high).low * level * attack;
    attack = std::min(1.0, attack + 1.0 / (0.001 * rate));
    level *= decay;
    return out;
}

noiseRiser::noiseRiser(double r) : rate(r) {}

void noiseRiser::trigger(double velocity, long lengthSamples) {
    gain = velocity;
    length = lengthSamples;
    age = 0;
}

double noiseRiser::next() {
    if (age >= length) return 0.0;
    const double x = double(age) / double(length);
    band.setup(300.0 * std::pow(8000.0 / 300.0, x), 2.0, rate);
    const double out = band.process(noise.next()).band * gain * x * x;
    ++age;
    // The last 5 ms fade out so the riser stops without a click under the downbeat.
    const double tail = std::min(1.0, double(length - age) / (0.005 * rate));
    return out * tail;
}
