// The sound of each part and where it sits in the mix.
#pragma once

#include "tools/music/score.h"
#include "tools/music/synth_voice.h"

#include <array>

struct partMix {
    double level;
    double reverbSend, delaySend;
    bool ducked;  // dips under the kick
};

// The parts played by the synthesizer's voices, in the order the renderer mixes them; the
// others are drums.
constexpr std::array<part, 6> melodicParts{part::pad, part::arp, part::bass, part::drone, part::pluck, part::lead};
bool isMelodic(part p);

// The synthesizer patch of a melodic part.
const instrument& instrumentFor(part p);
// Voices a melodic part owns; a new note takes the next one in turn, so the previous note
// can release while the new one starts.
int voicesFor(part p);
partMix mixFor(part p);
