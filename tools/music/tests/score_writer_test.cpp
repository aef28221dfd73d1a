// Lines of notation become events at the right rows and pitches: chords laid out in beats,
// drum bars repeated and cut at the end of their stretch, chord tones resolved against the
// chord under each note, pads voiced close together.
#include "tools/music/score_writer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::vector<int> rowsOf(const std::vector<noteEvent>& events) {
    std::vector<int> rows;
    for (const noteEvent& e : events) rows.push_back(e.row);
    return rows;
}

TEST(ScoreWriter, ChordsAreLaidOutInBeatsAndTransposed) {
    scoreWriter w;
    const auto chords = w.chords(18, "Am F:2 G#", 2);
    ASSERT_EQ(chords.size(), 3u);
    EXPECT_EQ(chords[0].row, 72);
    EXPECT_EQ(chords[0].rows, 16);
    EXPECT_EQ(chords[0].root, 11);  // A up a tone is B
    EXPECT_TRUE(chords[0].minor);
    EXPECT_EQ(chords[1].row, 88);
    EXPECT_EQ(chords[1].rows, 8);
    EXPECT_EQ(chords[1].root, 7);
    EXPECT_EQ(chords[2].row, 96);
    EXPECT_EQ(chords[2].root, 10);  // G# up a tone is A#
    EXPECT_EQ(chordAt(chords, 95).root, 7);
    EXPECT_EQ(chordAt(chords, 96).root, 10);
    EXPECT_EQ(chordAt(chords, 500).root, 10);
}

TEST(ScoreWriter, DrumBarsRepeatAndStopAtTheEnd) {
    scoreWriter w;
    w.drums(part::kick, 100, 118, "X..x", 0.5);
    EXPECT_EQ(rowsOf(w.events), (std::vector<int>{100, 103, 104, 107, 108, 111, 112, 115, 116}));
    EXPECT_DOUBLE_EQ(w.events[0].velocity, 0.5);
    EXPECT_DOUBLE_EQ(w.events[1].velocity, 0.375);
}

TEST(ScoreWriter, ChordLinesTakeTheRootOfTheChordUnderEachNote) {
    scoreWriter w;
    const auto chords = w.chords(0, "Am F");
    w.chordLine(part::bass, chords, "1 - 3 . 5 . 8 .", 33, 1.0);
    std::vector<int> notes;
    for (const noteEvent& e : w.events) notes.push_back(e.note);
    // A1 = 33 with a minor triad, then F at or above 33 is F2 = 41 with a major one.
    EXPECT_EQ(notes, (std::vector<int>{33, 36, 40, 45, 33, 36, 40, 45, 41, 45, 48, 53, 41, 45, 48, 53}));
    EXPECT_EQ(w.events[0].length, 2);
    EXPECT_EQ(w.events.back().row, 30);

    // A held note that would outlast the chords is cut at their end.
    scoreWriter held;
    held.chordLine(part::drone, held.chords(0, "Am F:2"), "1 - - - - - - - - - - - - - - -", 33, 1.0);
    ASSERT_EQ(held.events.size(), 2u);
    EXPECT_EQ(held.events[0].length, 16);
    EXPECT_EQ(held.events[1].row, 16);
    EXPECT_EQ(held.events[1].note, 41);
    EXPECT_EQ(held.events[1].length, 8);
}

TEST(ScoreWriter, PadsAreVoicedNearTheCentreWithTheRootBelow) {
    scoreWriter w;
    w.pads(w.chords(0, "Am C"), 64, 1.0);
    std::vector<int> notes;
    for (const noteEvent& e : w.events) notes.push_back(e.note);
    // A: 69 is 5 above 64, 57 is 7 below; C: 60; E: 64; then the root an octave down.
    // C major: C 60, E 64, G 67, C 48.
    EXPECT_EQ(notes, (std::vector<int>{69, 60, 64, 57, 60, 64, 67, 48}));
    EXPECT_EQ(w.events[4].row, 16);
    EXPECT_EQ(w.events[4].length, 16);
}

TEST(ScoreWriter, ArpeggiosStepThroughTheTriadAndOctave) {
    scoreWriter w;
    w.arpeggios(w.chords(0, "Am C"), 69, 2, 0.5, {-1.0, 1.0});
    ASSERT_EQ(w.events.size(), 2u);
    EXPECT_EQ(w.events[0].note, 69);
    EXPECT_EQ(w.events[0].chord, (std::array<int, 4>{0, 3, 7, 12}));
    EXPECT_EQ(w.events[1].note, 72);
    EXPECT_EQ(w.events[1].chord, (std::array<int, 4>{0, 4, 7, 12}));
    EXPECT_EQ(w.events[1].ticksPerStep, 2);
    // The ramp is read at each chord's start: half way through the stretch for the second.
    EXPECT_DOUBLE_EQ(w.events[0].brightness, -1.0);
    EXPECT_DOUBLE_EQ(w.events[1].brightness, 0.0);
}

}  // namespace
