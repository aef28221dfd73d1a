// Patches after the classic recipes: detuned saws for the pad, a chip square for the
// arpeggio, a saw bass opened by its filter envelope, a resonant saw pluck and a square lead
// with delayed vibrato, and a soft triangle drone for the quiet stretches. Levels were set against each other by measuring each part alone.
#include "tools/music/instruments.h"

#include <algorithm>

namespace {

const instrument pad{.wave = waveform::saw, .unison = 3, .detuneCents = 12.0, .pulseWidth = 0.5,
                     .amp = {400, 600, 0.7, 1200}, .filterEnvelope = {600, 1500, 0.4, 1200},
                     .cutoffHz = 900, .envelopeOctaves = 1.0, .resonance = 0.7, .level = 0.12,
                     .vibratoCents = 0.0};
const instrument arp{.wave = waveform::pulse, .unison = 1, .detuneCents = 0.0, .pulseWidth = 0.25,
                     .amp = {2, 250, 0.6, 60}, .filterEnvelope = {2, 200, 0.3, 60},
                     .cutoffHz = 1500, .envelopeOctaves = 2.0, .resonance = 0.9, .level = 0.16,
                     .vibratoCents = 0.0};
const instrument bass{.wave = waveform::saw, .unison = 1, .detuneCents = 0.0, .pulseWidth = 0.5,
                      .amp = {1, 200, 0.6, 40}, .filterEnvelope = {1, 180, 0.0, 40},
                      .cutoffHz = 250, .envelopeOctaves = 3.5, .resonance = 1.5, .level = 0.35,
                      .vibratoCents = 0.0};
const instrument drone{.wave = waveform::triangle, .unison = 1, .detuneCents = 0.0, .pulseWidth = 0.5,
                       .amp = {300, 500, 0.8, 1500}, .filterEnvelope = {300, 500, 0.0, 1500},
                       .cutoffHz = 1500, .envelopeOctaves = 0.0, .resonance = 0.7, .level = 0.15,
                       .vibratoCents = 0.0};
const instrument pluck{.wave = waveform::saw, .unison = 1, .detuneCents = 0.0, .pulseWidth = 0.5,
                       .amp = {1, 180, 0.0, 80}, .filterEnvelope = {1, 150, 0.0, 80},
                       .cutoffHz = 800, .envelopeOctaves = 3.0, .resonance = 2.5, .level = 0.45,
                       .vibratoCents = 0.0};
const instrument lead{.wave = waveform::pulse, .unison = 1, .detuneCents = 0.0, .pulseWidth = 0.5,
                      .amp = {5, 300, 0.7, 150}, .filterEnvelope = {5, 400, 0.3, 150},
                      .cutoffHz = 1800, .envelopeOctaves = 1.5, .resonance = 1.0, .level = 0.13,
                      .vibratoCents = 15.0};

}  // namespace

bool isMelodic(part p) { return std::find(melodicParts.begin(), melodicParts.end(), p) != melodicParts.end(); }

const instrument& instrumentFor(part p) {
    switch (p) {
    case part::pad: return pad;
    case part::arp: return arp;
    case part::bass: return bass;
    case part::drone: return drone;
    case part::pluck: return pluck;
    default: return lead;
    }
}

int voicesFor(part p) {
    switch (p) {
    case part::pad: return 12;
    case part::pluck: return 4;
    default: return 2;
    }
}

partMix mixFor(part p) {
    switch (p) {
    case part::pad: return {1.0, 0.3, 0.0, true};
    case part::arp: return {1.0, 0.15, 0.2, true};
    case part::bass: return {1.0, 0.0, 0.0, true};
    case part::drone: return {1.0, 0.1, 0.0, true};
    case part::pluck: return {1.0, 0.2, 0.35, false};
    case part::lead: return {1.0, 0.2, 0.25, false};
    case part::kick: return {0.9, 0.0, 0.0, false};
    case part::snare: return {0.55, 0.15, 0.0, false};
    case part::closedHat: return {0.35, 0.0, 0.0, false};
    case part::openHat: return {0.25, 0.0, 0.0, false};
    case part::crash: return {0.15, 0.1, 0.0, false};
    case part::riser: return {0.35, 0.2, 0.0, false};
    }
    return {};
}
