// The piece as a list of note events on the row grid; the tempo map turns rows into samples.
#pragma once

#include <array>
#include <vector>

enum class part { pad, arp, bass, drone, pluck, lead, kick, snare, closedHat, openHat, crash, riser };

struct noteEvent {
    int row;         // sixteenth notes from the start
    int length;      // rows the gate stays open
    part track;
    int note;        // MIDI number; drums ignore it
    double velocity;
    double brightness = 0.0;      // octaves added to the instrument's filter cutoff
    std::array<int, 4> chord{};  // arpeggio: semitones above `note`, stepped through in turn
    int chordSize = 0;
    int ticksPerStep = 1;        // arpeggio speed, in 50 Hz ticks
    double decayMs = 300.0;      // kick only: long for the booming accents
};

// Rows (sixteenth notes) at which the picture changes and the music marks it.
std::array<int, 11> cueRows();

std::vector<noteEvent> composeScore();
