// Turns lines of the score's notation into note events at absolute rows: repeats a bar of
// drums over a stretch, resolves chord lines against the chords sounding under each note,
// voices pads and sets up arpeggios.
#pragma once

#include "tools/music/score.h"

#include <string_view>
#include <vector>

struct placedChord {
    int row, rows;
    int root;  // pitch class after transposition
    bool minor;
};

// A value that moves in a straight line from `from` to `to` over a stretch of rows.
struct ramp {
    double from, to;
    double at(double fraction) const { return from + (to - from) * fraction; }
};

class scoreWriter {
public:
    // Lays a chord list out from `firstBeat` on, moved up by `transpose` semitones.
    std::vector<placedChord> chords(int firstBeat, std::string_view list, int transpose = 0);

    // Repeats a drum line from `fromRow` until `toRow`.
    void drums(part track, int fromRow, int toRow, std::string_view line, double level);

    void melody(part track, int fromRow, std::string_view line, int transpose, double velocity,
                double brightness = 0.0);

    // Repeats a chord line over the chords; each note takes the root of the chord under it,
    // in the octave at or above `lowest`. Notes are cut where the chords end.
    void chordLine(part track, const std::vector<placedChord>& under, std::string_view line,
                   int lowest, double velocity, ramp brightness = {0.0, 0.0});

    // One held chord per span: root, third and fifth voiced close to `centre`, plus the root
    // an octave below.
    void pads(const std::vector<placedChord>& under, int centre, double velocity,
              ramp brightness = {0.0, 0.0});

    // One arpeggio per span stepping through root, third, fifth and octave every
    // `ticksPerStep` 50 Hz ticks, from the root at or above `lowest`.
    void arpeggios(const std::vector<placedChord>& under, int lowest, int ticksPerStep,
                   double velocity, ramp brightness = {0.0, 0.0});

    void hit(part track, int row, double velocity, int length = 1, double decayMs = 300.0);

    std::vector<noteEvent> events;
};

// The chord sounding at a row; the last one when the row lies past them all.
const placedChord& chordAt(const std::vector<placedChord>& chords, int row);
