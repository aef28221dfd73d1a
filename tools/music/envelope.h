// Attack-decay-sustain-release envelope, linear attack and exponential-looking decay and
// release. Release always starts from the level reached, so an early note-off never jumps.
#pragma once

#include <algorithm>
#include <cmath>

struct adsrShape {
    double attackMs, decayMs, sustain, releaseMs;
};

class adsr {
public:
    adsr() = default;
    adsr(adsrShape shape, double rate)
        : attackStep(1000.0 / (std::max(shape.attackMs, 0.1) * rate)),
          decayCoef(coefficient(shape.decayMs, rate)),
          releaseCoef(coefficient(shape.releaseMs, rate)),
          sustain(shape.sustain) {}

    void gateOn() { stage = stageAttack; }
    // A retriggered voice attacks from the level it had reached.
    void startFrom(double from) { level = from; }
    void gateOff() {
        if (stage != stageIdle) stage = stageRelease;
    }
    bool active() const { return stage != stageIdle; }
    double value() const { return level; }

    double next() {
        switch (stage) {
        case stageAttack:
            level += attackStep;
            if (level >= 1.0) {
                level = 1.0;
                stage = stageDecay;
            }
            break;
        case stageDecay:
            level = sustain + (level - sustain) * decayCoef;
            break;
        case stageRelease:
            level *= releaseCoef;
            if (level < 1e-5) {
                level = 0.0;
                stage = stageIdle;
            }
            break;
        case stageIdle:
            break;
        }
        return level;
    }

private:
    enum stageKind { stageIdle, stageAttack, stageDecay, stageRelease };

    // Falls to about -60 dB over the given time.
    static double coefficient(double ms, double rate) {
        return std::exp(-6.9 / (std::max(ms, 0.1) * 0.001 * rate));
    }

    double attackStep = 1.0;
    double decayCoef = 0.0;
    double releaseCoef = 0.0;
    double sustain = 0.0;
    double level = 0.0;
    stageKind stage = stageIdle;
};
