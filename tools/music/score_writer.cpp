// Helpers that keep the score itself a list of musical decisions.
#include "tools/music/score_writer.h"

#include "tools/music/pattern_text.h"
#include "tools/music/tempo_map.h"

#include <algorithm>


namespace {

int rootAtOrAbove(int pitchClass, int lowest) {
    int note = lowest - ((lowest - pitchClass) % 12 + 12) % 12;
    if (note < lowest) note += 12;
    return note;
}

// The note of a pitch class nearest to `centre`.
int nearest(int pitchClass, int centre) {
    const int above = rootAtOrAbove(pitchClass, centre);
    return above - centre <= 6 ? above : above - 12;
}

double fraction(int row, int from, int to) { return to > from ? double(row - from) / double(to - from) : 0.0; }

}  // namespace

const placedChord& chordAt(const std::vector<placedChord>& chords, int row) {
    for (const placedChord& c : chords)
        if (row < c.row + c.rows) return c;
    return chords.back();
}

std::vector<placedChord> scoreWriter::chords(int firstBeat, std::string_view list, int transpose) {
    std::vector<placedChord> placed;
    int row = firstBeat * rowsPerBeat;
    for (const chordSpan& c : parseChords(list)) {
        placed.push_back({row, c.beats * rowsPerBeat, (c.root + transpose % 12 + 12) % 12, c.minor});
        row += c.beats * rowsPerBeat;
    }
    return placed;
}

void scoreWriter::drums(part track, int fromRow, int toRow, std::string_view line, double level) {
    const int rows = drumLineRows(line);
    const std::vector<drumHit> hits = parseDrums(line);
    for (int start = fromRow; start < toRow; start += rows)
        for (const drumHit& h : hits)
            if (start + h.row < toRow) hit(track, start + h.row, h.velocity * level);
}

void scoreWriter::melody(part track, int fromRow, std::string_view line, int transpose,
                         double velocity, double brightness) {
    for (const patternNote& n : parseMelody(line))
        events.push_back({fromRow + n.row, n.length, track, n.value + transpose, velocity, brightness});
}

void scoreWriter::chordLine(part track, const std::vector<placedChord>& under, std::string_view line,
                            int lowest, double velocity, ramp brightness) {
    const int rows = lineRows(line);
    const int from = under.front().row, to = under.back().row + under.back().rows;
    const std::vector<patternNote> minorNotes = parseChordLine(line, true);
    const std::vector<patternNote> majorNotes = parseChordLine(line, false);
    for (int start = from; start < to; start += rows)
        for (size_t i = 0; i < minorNotes.size(); ++i) {
            const int row = start + minorNotes[i].row;
            if (row >= to) continue;
            const placedChord& c = chordAt(under, row);
            const patternNote& n = c.minor ? minorNotes[i] : majorNotes[i];
            events.push_back({row, std::min(n.length, to - row), track, rootAtOrAbove(c.root, lowest) + n.value,
                              velocity, brightness.at(fraction(row, from, to))});
        }
}

void scoreWriter::pads(const std::vector<placedChord>& under, int centre, double velocity, ramp brightness) {
    const int from = under.front().row, to = under.back().row + under.back().rows;
    for (const placedChord& c : under) {
        const double bright = brightness.at(fraction(c.row, from, to));
        const int third = (c.root + (c.minor ? 3 : 4)) % 12, fifth = (c.root + 7) % 12;
        for (int pitchClass : {c.root, third, fifth})
            events.push_back({c.row, c.rows, part::pad, nearest(pitchClass, centre), velocity, bright});
        events.push_back({c.row, c.rows, part::pad, nearest(c.root, centre) - 12, velocity * 0.8, bright});
    }
}

void scoreWriter::arpeggios(const std::vector<placedChord>& under, int lowest, int ticksPerStep,
                            double velocity, ramp brightness) {
    const int from = under.front().row, to = under.back().row + under.back().rows;
    for (const placedChord& c : under) {
        noteEvent e{c.row, c.rows, part::arp, rootAtOrAbove(c.root, lowest), velocity,
                    brightness.at(fraction(c.row, from, to))};
        e.chord = {0, c.minor ? 3 : 4, 7, 12};
        e.chordSize = 4;
        e.ticksPerStep = ticksPerStep;
        events.push_back(e);
    }
}

void scoreWriter::hit(part track, int row, double velocity, int length, double decayMs) {
    noteEvent e{row, length, track, 0, velocity};
    e.decayMs = decayMs;
    events.push_back(e);
}
