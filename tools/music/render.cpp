// The renderer walks the piece one sample at a time. Events start on the exact sample the
// tempo map gives their row; melodic notes go to the next voice of their part, drums to
// their one voice. Parts meet on four buses: dry, ducked (dipped by every kick), and the
// sends into the delay and the reverb, whose return is ducked too.
#include "tools/music/render.h"

#include "tools/music/drums.h"
#include "tools/music/effects.h"
#include "tools/music/instruments.h"
#include "tools/music/tempo_map.h"

#include <algorithm>
#include <array>
#include <cmath>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace {

// One 50 Hz tick, the step of the chip arpeggios.
constexpr int64_t tickSamples = sampleRate / 50;
// A 3/16 echo at 125 BPM.
constexpr long delaySamples = 3 * sampleRate * 60 / 125 / 4;

struct voiceSlot {
    synthVoice voice;
    int64_t start = 0, end = -1;
    const noteEvent* note = nullptr;
};

struct melodicPart {
    part id;
    std::vector<voiceSlot> slots{};
    size_t next = 0;
};

struct timedEvent {
    int64_t start, end;
    const noteEvent* note;
};

// Subnormal numbers in decaying tails cost a hundred times an ordinary operation; they are
// flushed to zero while rendering.
class flushDenormals {
public:
    flushDenormals() {
#if defined(__SSE2__)
        saved = _mm_getcsr();
        _mm_setcsr(saved | 0x8040);
#endif
    }
    ~flushDenormals() {
#if defined(__SSE2__)
        _mm_setcsr(saved);
#endif
    }

private:
    unsigned saved = 0;
};

}  // namespace

std::vector<float> renderScore(const std::vector<noteEvent>& events, int64_t length) {
    const flushDenormals guard;
    std::vector<timedEvent> timed;
    for (const noteEvent& e : events) timed.push_back({rowSample(e.row), rowSample(e.row + e.length), &e});
    std::stable_sort(timed.begin(), timed.end(),
                     [](const timedEvent& a, const timedEvent& b) { return a.start < b.start; });

    std::array<melodicPart, melodicParts.size()> melodic{};
    std::array<partMix, melodicParts.size()> melodicMix{};
    for (size_t i = 0; i < melodic.size(); ++i) {
        melodic[i].id = melodicParts[i];
        melodic[i].slots.resize(size_t(voicesFor(melodicParts[i])));
        melodicMix[i] = mixFor(melodicParts[i]);
    }
    const auto melodicOf = [&](part p) -> melodicPart& {
        return *std::find_if(melodic.begin(), melodic.end(), [p](const melodicPart& m) { return m.id == p; });
    };

    kickDrum kick(sampleRate);
    snareDrum snare(sampleRate);
    hiHat hat(sampleRate);
    crashCymbal crash(sampleRate);
    noiseRiser riser(sampleRate);
    feedbackDelay echo(delaySamples, 0.5, sampleRate);
    reverb room(sampleRate);
    ducker duck(8.0, 200.0, sampleRate);
    noiseSource phases(0x70686173);
    const partMix kickMix = mixFor(part::kick), snareMix = mixFor(part::snare),
                  closedMix = mixFor(part::closedHat), openMix = mixFor(part::openHat),
                  crashMix = mixFor(part::crash), riserMix = mixFor(part::riser);
    double hatLevel = closedMix.level;

    std::vector<float> out(size_t(length), 0.0f);
    size_t nextEvent = 0;
    for (int64_t s = 0; s < length; ++s) {
        for (; nextEvent < timed.size() && timed[nextEvent].start <= s; ++nextEvent) {
            const timedEvent& t = timed[nextEvent];
            const noteEvent& e = *t.note;
            switch (e.track) {
            case part::kick:
                kick.trigger(e.velocity, e.decayMs);
                duck.trigger();
                break;
            case part::snare: snare.trigger(e.velocity); break;
            case part::closedHat:
                hat.trigger(e.velocity, false);
                hatLevel = closedMix.level;
                break;
            case part::openHat:
                hat.trigger(e.velocity, true);
                hatLevel = openMix.level;
                break;
            case part::crash: crash.trigger(e.velocity); break;
            case part::riser: riser.trigger(e.velocity, long(t.end - t.start)); break;
            default: {
                melodicPart& m = melodicOf(e.track);
                voiceSlot& slot = m.slots[m.next];
                m.next = (m.next + 1) % m.slots.size();
                slot.start = t.start;
                slot.end = t.end;
                slot.note = &e;
                slot.voice.noteOn(instrumentFor(e.track), noteHz(e.note), e.velocity, e.brightness,
                                  phases, sampleRate);
            }
            }
        }

        double dry = 0.0, ducked = 0.0, reverbSend = 0.0, delaySend = 0.0;
        for (size_t i = 0; i < melodic.size(); ++i) {
            double sum = 0.0;
            for (voiceSlot& slot : melodic[i].slots) {
                if (s == slot.end) slot.voice.noteOff();
                if (slot.note && slot.note->chordSize > 0 && s < slot.end) {
                    const int64_t stepLength = tickSamples * slot.note->ticksPerStep;
                    if ((s - slot.start) % stepLength == 0) {
                        const int64_t step = (s - slot.start) / stepLength;
                        slot.voice.setFrequency(
                            noteHz(slot.note->note + slot.note->chord[size_t(step % slot.note->chordSize)]));
                    }
                }
                sum += slot.voice.next();
            }
            const partMix& mix = melodicMix[i];
            (mix.ducked ? ducked : dry) += sum * mix.level;
            reverbSend += sum * mix.reverbSend;
            delaySend += sum * mix.delaySend;
        }

        const double snareOut = snare.next() * snareMix.level;
        const double crashOut = crash.next() * crashMix.level;
        const double riserOut = riser.next() * riserMix.level;
        dry += kick.next() * kickMix.level + snareOut + hat.next() * hatLevel + crashOut + riserOut;
        reverbSend += snareOut * snareMix.reverbSend + crashOut * crashMix.reverbSend +
                      riserOut * riserMix.reverbSend;

        const double echoes = echo.process(delaySend);
        const double tail = room.process(reverbSend + 0.3 * echoes);
        out[size_t(s)] = float(dry + 0.6 * echoes + duck.next() * (ducked + tail));
    }
    return out;
}
