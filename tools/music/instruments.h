// The sound of each part and where it sits in the mix.
#pragma once

#include "tools/music/score.h"
#include "tools/music/synth_voice.h"

struct partMix {
    double level;
    double reverbSend, delaySend;
    bool ducked;  // dips under the kick
};

// The synthesizer patch of a melodic part (pad, arp, bass, drone, pluck, lead).
const instrument& instrumentFor(part p);
// Voices a melodic part owns; a new note takes the next one in turn, so the previous note
// can release while the new one starts.
int voicesFor(part p);
partMix mixFor(part p);
bool isMelodic(part p);
