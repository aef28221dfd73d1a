// The score's notation: note names, holds and rests, chord tones, drum characters, chord
// symbols, and the mistakes that must stop the generator.
#include "tools/music/pattern_text.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>

namespace {

TEST(PatternText, NoteNames) {
    const std::pair<std::string_view, int> cases[] = {
        {"a4", 69}, {"c4", 60}, {"c#5", 73}, {"bb3", 58}, {"b3", 59}, {"g#5", 80}, {"C0", 12},
        {"h4", -1}, {"a", -1},  {"a44", -1}, {"c#", -1},  {"", -1},   {"4a", -1},
    };
    for (const auto& [name, number] : cases) EXPECT_EQ(noteNumber(name), number) << name;
}

TEST(PatternText, MelodyHoldsAndRests) {
    const auto notes = parseMelody("a4 - - . c5 | - e5");
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].row, 0);
    EXPECT_EQ(notes[0].length, 3);
    EXPECT_EQ(notes[0].value, 69);
    EXPECT_EQ(notes[1].row, 4);
    EXPECT_EQ(notes[1].length, 2);
    EXPECT_EQ(notes[1].value, 72);
    EXPECT_EQ(notes[2].row, 6);
    EXPECT_EQ(notes[2].length, 1);
    EXPECT_EQ(lineRows("a4 - - . c5 | - e5"), 7);
}

TEST(PatternText, MalformedLinesThrow) {
    EXPECT_THROW(parseMelody("- a4"), std::invalid_argument);     // a hold with nothing to hold
    EXPECT_THROW(parseMelody("a4 . - c5"), std::invalid_argument);  // a hold after a rest
    EXPECT_THROW(parseMelody("x4"), std::invalid_argument);
    EXPECT_THROW(parseChordLine("1 2", true), std::invalid_argument);
    EXPECT_THROW(parseDrums("X.y."), std::invalid_argument);
    EXPECT_THROW(parseChords("Am:0"), std::invalid_argument);
    EXPECT_THROW(parseChords("Am:"), std::invalid_argument);
    EXPECT_THROW(parseChords("H"), std::invalid_argument);
    EXPECT_THROW(parseChords("Amaj7"), std::invalid_argument);
}

TEST(PatternText, ChordTonesFollowTheTriad) {
    const int minor[] = {0, 3, 7, 12, 15, 19, 10};
    const int major[] = {0, 4, 7, 12, 16, 19, 10};
    const auto m = parseChordLine("1 3 5 8 10 12 7", true);
    const auto M = parseChordLine("1 3 5 8 10 12 7", false);
    ASSERT_EQ(m.size(), 7u);
    ASSERT_EQ(M.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(m[i].value, minor[i]) << i;
        EXPECT_EQ(M[i].value, major[i]) << i;
        EXPECT_EQ(m[i].row, int(i));
    }
}

TEST(PatternText, DrumCharacters) {
    const auto hits = parseDrums("X.x. | o...");
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].row, 0);
    EXPECT_DOUBLE_EQ(hits[0].velocity, 1.0);
    EXPECT_EQ(hits[1].row, 2);
    EXPECT_DOUBLE_EQ(hits[1].velocity, 0.75);
    EXPECT_EQ(hits[2].row, 4);
    EXPECT_DOUBLE_EQ(hits[2].velocity, 0.45);
    EXPECT_EQ(drumLineRows("X.x. | o..."), 8);
}

TEST(PatternText, ChordSymbols) {
    const auto chords = parseChords("Am F C#m:2 Bb:3");
    ASSERT_EQ(chords.size(), 4u);
    const chordSpan expected[] = {{9, true, 4}, {5, false, 4}, {1, true, 2}, {10, false, 3}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(chords[i].root, expected[i].root) << i;
        EXPECT_EQ(chords[i].minor, expected[i].minor) << i;
        EXPECT_EQ(chords[i].beats, expected[i].beats) << i;
    }
}

}  // namespace
