// Delay, reverb and ducker.
#include "tools/music/effects.h"

#include <cmath>

feedbackDelay::feedbackDelay(long delaySamples, double fb, double rate)
    : line(size_t(delaySamples), 0.0), feedback(fb) {
    tone.setup(3500.0, 0.6, rate);
}

double feedbackDelay::process(double in) {
    const double out = line[position];
    line[position] = in + feedback * tone.process(out).low;
    position = (position + 1) % line.size();
    return out;
}

namespace {

// Comb and all-pass lengths chosen with no common factors so their echoes do not line up.
constexpr std::array<size_t, 8> combLengths{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<size_t, 4> allPassLengths{556, 441, 341, 225};
constexpr double combFeedback = 0.84;
constexpr double combDamping = 0.25;
constexpr double allPassGain = 0.5;

}  // namespace

reverb::reverb(double rate) {
    for (size_t i = 0; i < combs.size(); ++i) combs[i].line.assign(combLengths[i], 0.0);
    for (size_t i = 0; i < allPasses.size(); ++i) allPasses[i].line.assign(allPassLengths[i], 0.0);
    lowCut.setup(250.0, 0.7, rate);
    highCut.setup(7000.0, 0.7, rate);
}

double reverb::process(double in) {
    double sum = 0.0;
    for (comb& c : combs) {
        const double out = c.line[c.position];
        c.store = out * (1.0 - combDamping) + c.store * combDamping;
        c.line[c.position] = in + c.store * combFeedback;
        c.position = (c.position + 1) % c.line.size();
        sum += out;
    }
    sum *= 0.125;
    for (allPass& a : allPasses) {
        const double delayed = a.line[a.position];
        const double fed = sum + delayed * allPassGain;
        a.line[a.position] = fed;
        sum = delayed - fed * allPassGain;
        a.position = (a.position + 1) % a.line.size();
    }
    return highCut.process(lowCut.process(sum).high).low;
}

ducker::ducker(double depthDb, double releaseMs, double rate)
    : floorGain(std::pow(10.0, -depthDb / 20.0)),
      attackStep(1.0 / (0.002 * rate)),
      releaseCoef(std::exp(-1.0 / (releaseMs * 0.001 * rate / 4.6))) {}

double ducker::next() {
    if (attacking) {
        amount += attackStep;
        if (amount >= 1.0) {
            amount = 1.0;
            attacking = false;
        }
    } else {
        amount *= releaseCoef;
    }
    return 1.0 - (1.0 - floorGain) * amount;
}
