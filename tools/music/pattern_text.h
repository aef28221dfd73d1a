// The notation the score is written in. A line holds one token per row (a sixteenth note),
// separated by spaces; "|" marks bars for the reader and is skipped.
//   melody lines:  a note name ("a4", "c#5", "bb3"), "-" holds the previous note one row
//                  longer, "." is a rest;
//   chord lines:   the same, with chord tones in place of note names: 1 root, 3 third,
//                  5 fifth, 7 minor seventh, 8 octave, 10 and 12 the third and fifth above;
//   drum lines:    one character per row, "X" accent, "x" normal, "o" soft, "." nothing;
//   chord lists:   chord symbols ("Am", "F", "C#m") with an optional ":beats" (default 4).
#pragma once

#include <string_view>
#include <vector>

struct patternNote {
    int row;     // from the start of the line
    int length;  // in rows
    int value;   // MIDI note (melody) or semitones above the chord's root (chord line)
};

struct drumHit {
    int row;
    double velocity;
};

struct chordSpan {
    int root;   // pitch class, 0 = C
    bool minor;
    int beats;
};

// MIDI number of a note name such as "a4" (69) or "c#5" (73); -1 when it is not one.
int noteNumber(std::string_view name);

// Rows a melody or chord line spans (its count of tokens other than "|").
int lineRows(std::string_view line);
// Rows a drum line spans (its count of characters other than spaces and "|").
int drumLineRows(std::string_view line);

std::vector<patternNote> parseMelody(std::string_view line);
// Chord tones resolve against a minor or major triad.
std::vector<patternNote> parseChordLine(std::string_view line, bool minor);
std::vector<drumHit> parseDrums(std::string_view line);
std::vector<chordSpan> parseChords(std::string_view line);
