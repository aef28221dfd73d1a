// The composed piece as a whole: it fits the music's length, marks every cue of the
// picture, ends on the final hit and keeps its notes in a playable range.
#include "tools/music/score.h"

#include "tools/music/instruments.h"
#include "tools/music/tempo_map.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

bool isPercussive(part p) { return p == part::kick || p == part::crash || p == part::snare; }

TEST(Score, EveryCueIsStruck) {
    // The piece opens on its pad at row 0; every later change of picture gets a drum hit.
    const auto events = composeScore();
    const auto startsAt = [&](int row, bool (*kind)(part)) {
        return std::any_of(events.begin(), events.end(),
                           [&](const noteEvent& e) { return e.row == row && kind(e.track); });
    };
    EXPECT_TRUE(startsAt(0, [](part p) { return p == part::pad; }));
    for (int cue : cueRows()) {
        if (cue > 0) {
            EXPECT_TRUE(startsAt(cue, isPercussive)) << "cue row " << cue;
        }
    }
}

TEST(Score, NothingStartsAfterTheFinalHitAndEverythingEndsInTime) {
    const int finalRow = cueRows().back();
    for (const noteEvent& e : composeScore()) {
        EXPECT_GE(e.row, 0);
        EXPECT_LE(e.row, finalRow);
        EXPECT_GE(e.length, 1);
        // The longest release (the pad's 1.2 s) must fit before the music ends.
        EXPECT_LE(rowSample(e.row + e.length) + sampleRate * 12 / 10, musicLength) << "row " << e.row;
    }
}

TEST(Score, MelodicNotesStayInAPlayableRange) {
    for (const noteEvent& e : composeScore()) {
        if (!isMelodic(e.track)) continue;
        const int top = e.note + (e.chordSize ? e.chord[size_t(e.chordSize - 1)] : 0);
        EXPECT_GE(e.note, 28) << "row " << e.row;  // E1
        EXPECT_LE(top, 96) << "row " << e.row;     // C7
    }
}

TEST(Score, BassAndBeatEnterTogetherAtTheFirstSway) {
    const auto events = composeScore();
    int firstBass = 1 << 30, firstLoopKick = 1 << 30;
    for (const noteEvent& e : events) {
        if (e.track == part::bass) firstBass = std::min(firstBass, e.row);
        // The booming accent at the first star burst is a single hit with a long decay.
        if (e.track == part::kick && e.decayMs < 500.0) firstLoopKick = std::min(firstLoopKick, e.row);
    }
    EXPECT_EQ(firstLoopKick, 72);
    EXPECT_GE(firstBass, 72);
    EXPECT_LT(firstBass, 76);
}

}  // namespace
