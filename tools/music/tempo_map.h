// Where each row of the score falls, in samples. The tempo is anchored to the moments the
// picture changes: every anchor pins a beat to an exact sample, and rows between two anchors
// are spread evenly, so rounding never drifts from one section into the next.
#pragma once

#include <cstdint>
#include <span>

constexpr int sampleRate = 44100;
constexpr int64_t musicLength = 10207232;
constexpr int rowsPerBeat = 4;

struct tempoAnchor {
    int64_t sample;
    int beat;
    // The moment of the picture the beat lands on, as the cue test names it from the intro's
    // own timeline, logo and scroller; none for the anchor past the end of the music.
    const char* cue = nullptr;
};

// The anchors, in order: the first at sample 0, beat 0; the last lies beyond the end of the
// music so that notes ringing out after the final hit still have a place.
std::span<const tempoAnchor> tempoAnchors();

// Sample position of a row (a sixteenth note), counted from the start of the piece.
int64_t rowSample(int row, std::span<const tempoAnchor> anchors = tempoAnchors());
