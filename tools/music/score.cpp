// The theme, in A minor at about 125 BPM, following the intro's story: a shimmering intro,
// the beat arriving as the logo starts to sway, a full groove, a lead melody when the logo
// folds onto its drum, the peak, a break with a new theme, a near-silent pause, the build-up
// and a climax a tone higher that ends on one last chord left to ring.
#include "tools/music/score.h"

#include "tools/music/score_writer.h"

#include <algorithm>

namespace {

// Beats at which the picture changes; each one starts a section.
constexpr std::array<int, 11> cueBeats{0, 4, 18, 52, 132, 222, 340, 374, 388, 404, 478};

constexpr int row(int beat) { return beat * 4; }

// Drum bars, one character per sixteenth.
constexpr const char* fourOnTheFloor = "X...X...X...X...";
constexpr const char* backbeat = "....X.......X...";
constexpr const char* offbeatHats = "..x...x...x...x.";
constexpr const char* rollingHats = "xo.oxo.oxo.oxo.o";
constexpr const char* openHats = "..x...x...x...x.";
constexpr const char* turnaroundSnare = "....X.......X.xX";
constexpr const char* lastBarKick = "X...X...X...X.X.";
constexpr const char* lastBarSnare = "....X...x.x.xxXX";
constexpr const char* halfBarRoll = "xxxxXXXX";

// Bass and pluck lines in chord tones, one bar each.
constexpr const char* offbeatBass = ". . 1 - . . 1 - . . 1 - . . 1 -";
constexpr const char* rollingBass = "1 . 8 1 . 1 8 . 1 . 8 1 . 1 5 8";
constexpr const char* pedalBass = "1 . 1 . 1 . 1 . 1 . 1 . 1 . 1 .";
constexpr const char* pluckRiff = "1 . 5 . 8 . 5 . 10 . 8 . 5 . 3 .";
constexpr const char* pluckRiffHigh = "8 . 5 8 . 5 10 . 8 . 5 8 . 12 10 8";

// The lead's first theme, over Am G F G, then Am G F E the first time and Am G F G the
// second.
constexpr const char* themeAStart =
    "a4 - - c5 - - e5 - d5 - c5 - d5 - e5 - | d5 - - b4 - - g4 - - - - - . . . . | "
    "c5 - - a4 - - f4 - a4 - c5 - f5 - e5 - | d5 - - - - - - - b4 - c5 - d5 - - -";
constexpr const char* themeAEnd =
    "a4 - - c5 - - e5 - d5 - c5 - d5 - e5 - | g5 - - f5 - - e5 - d5 - - - . . b4 - | "
    "c5 - - d5 - - e5 - - - a5 - - - g5 - | g#5 - - - - - - - e5 - - - b4 - - -";
constexpr const char* themeAEnding =
    "a4 - - c5 - - e5 - d5 - c5 - d5 - e5 - | g5 - - f5 - - e5 - d5 - - - c5 - b4 - | "
    "c5 - - - a4 - - - c5 - - - d5 - - - | e5 - - - - - - - - - - - . . . .";
// Long answering notes over F G Am Am F G.
constexpr const char* themeAAnswer =
    "c5 - - - - - - - a4 - - - - - - - | d5 - - - - - - - b4 - - - - - - - | "
    "c5 - - - - - - - e5 - - - - - - - | a5 - - - - - - - - - - - . . . . | "
    "a5 - - - - - - - c6 - - - - - - - | b5 - - - - - - - d6 - - - - - - -";

// The peak's theme, over Am F C G.
constexpr const char* themeBStart =
    "e5 - - e5 - - d5 - e5 - - - a5 - - - | f5 - - e5 - - c5 - - - a4 - - - c5 - | "
    "g5 - - e5 - - c5 - e5 - g5 - c6 - - - | b5 - - - a5 - g5 - - - d5 - - - g5 -";
constexpr const char* themeBEnd =
    "a5 - - g5 - - e5 - g5 - - - a5 - - - | c6 - - a5 - - f5 - a5 - - - c6 - - - | "
    "e6 - - d6 - - c6 - g5 - - - e5 - g5 - | d6 - - - - - - - b5 - - - g5 - - -";
constexpr const char* themeBTurn = "g#5 - - - - - - - b5 - - - e6 - - - | e6 - - - - - - -";

// The break's new theme, over F G Em Am F G Am Am.
constexpr const char* breakTheme =
    "a4 - - - - - c5 - - - f5 - - - e5 - | d5 - - - - - - - b4 - - - g4 - - - | "
    "e5 - - - - - g5 - - - b5 - - - a5 - | a5 - - - - - - - - - - - e5 - - - | "
    "f5 - - - e5 - - - c5 - - - a4 - - - | b4 - - - d5 - - - g5 - - - f5 - e5 - | "
    "e5 - - - - - - - - - - - - - - -";

// Drums of a full-groove stretch: every eighth bar turns around with a short fill, and the
// last bar before `toRow` gets the long one.
void fullDrums(scoreWriter& w, int fromRow, int toRow) {
    const int lastBar = toRow - 16;
    for (int bar = fromRow, index = 1; bar < lastBar; bar += 16, ++index) {
        w.drums(part::kick, bar, bar + 16, fourOnTheFloor, 1.0);
        w.drums(part::snare, bar, bar + 16, index % 8 == 0 ? turnaroundSnare : backbeat, 0.9);
        w.drums(part::openHat, bar, bar + 16, openHats, 0.7);
    }
    w.drums(part::kick, lastBar, toRow, lastBarKick, 1.0);
    w.drums(part::snare, lastBar, toRow, lastBarSnare, 0.9);
    w.drums(part::closedHat, fromRow, toRow, rollingHats, 0.8);
    for (int crashRow = fromRow; crashRow < lastBar; crashRow += 128) w.hit(part::crash, crashRow, 0.7);
}

void intro(scoreWriter& w) {
    const auto chords = w.chords(0, "Am F C G E:2");
    w.pads(chords, 64, 0.8, {-1.5, 0.5});
    w.arpeggios(chords, 69, 2, 0.6, {-2.5, 0.0});
    // The first star burst.
    w.hit(part::kick, row(4), 0.9, 1, 900.0);
    w.hit(part::crash, row(4), 0.8);
    w.hit(part::riser, row(10), 0.5, row(17) - row(10));
    w.drums(part::snare, row(16), row(18), "o.x.xxXX", 0.6);
}

void beatArrives(scoreWriter& w) {
    const int from = row(18), fill = row(50), to = row(52);
    const auto chords = w.chords(18, "Am F C G Am F C G E:2");
    w.pads(chords, 64, 0.7, {0.5, 1.0});
    w.arpeggios(chords, 69, 2, 0.5, {0.0, 1.0});
    w.hit(part::crash, from, 0.8);
    w.drums(part::kick, from, fill, fourOnTheFloor, 1.0);
    w.drums(part::closedHat, from, fill, offbeatHats, 0.8);
    w.drums(part::kick, fill, to, "X...X...", 1.0);
    w.drums(part::snare, fill, to, halfBarRoll, 0.8);
    const std::vector<placedChord> firstHalf(chords.begin(), chords.begin() + 4);
    const std::vector<placedChord> secondHalf(chords.begin() + 4, chords.end());
    w.chordLine(part::bass, firstHalf, offbeatBass, 33, 0.9);
    w.chordLine(part::bass, secondHalf, rollingBass, 33, 0.9);
}

void fullGroove(scoreWriter& w) {
    const auto chords = w.chords(52, "Am F C G Am F C G Dm Am F G Dm Am E E Am F C G");
    w.pads(chords, 64, 0.6, {1.0, 1.0});
    w.arpeggios(chords, 69, 1, 0.35, {0.5, 1.0});
    fullDrums(w, row(52), row(132));
    w.chordLine(part::bass, chords, rollingBass, 33, 1.0);
    w.chordLine(part::pluck, chords, pluckRiff, 57, 0.8, {0.0, 1.0});
}

void leadMelody(scoreWriter& w) {
    const auto chords = w.chords(132, "Am G F G Am G F E Am G F G Am G F E F G Am Am F G E:2");
    w.pads(chords, 64, 0.55, {1.0, 1.5});
    w.arpeggios(chords, 69, 1, 0.3, {0.5, 1.0});
    fullDrums(w, row(132), row(220));
    w.drums(part::kick, row(220), row(222), "X...X...", 1.0);
    w.drums(part::snare, row(220), row(222), halfBarRoll, 0.9);
    w.chordLine(part::bass, chords, rollingBass, 33, 1.0);
    w.chordLine(part::pluck, chords, pluckRiff, 57, 0.55, {0.5, 1.0});
    w.melody(part::lead, row(132), themeAStart, 0, 0.9);
    w.melody(part::lead, row(148), themeAEnd, 0, 0.9);
    w.melody(part::lead, row(164), themeAStart, 0, 0.9);
    w.melody(part::lead, row(180), themeAEnding, 0, 0.9);
    w.melody(part::lead, row(196), themeAAnswer, 0, 0.8);
}

void peak(scoreWriter& w) {
    const auto chords = w.chords(222, "Am F C G Am F C G Am F C G Am F C G Am F C G Am F C G "
                                      "Am F C G E E:2");
    w.pads(chords, 64, 0.6, {1.5, 1.5});
    w.arpeggios(chords, 69, 1, 0.4, {1.0, 1.5});
    fullDrums(w, row(222), row(338));
    w.drums(part::kick, row(338), row(340), "X...X...", 1.0);
    w.drums(part::snare, row(338), row(340), halfBarRoll, 1.0);
    w.chordLine(part::bass, chords, rollingBass, 33, 1.0);
    const std::vector<placedChord> riffBars(chords.begin() + 16, chords.begin() + 24);
    w.chordLine(part::pluck, riffBars, pluckRiffHigh, 57, 0.9, {1.0, 1.5});
    // The theme an octave down first, then up where it was written, the pluck doubling
    // it below.
    w.melody(part::lead, row(222), themeBStart, -12, 1.0);
    w.melody(part::lead, row(238), themeBEnd, -12, 1.0);
    w.melody(part::lead, row(254), themeBStart, 0, 0.9);
    w.melody(part::lead, row(270), themeBEnd, 0, 0.9);
    w.melody(part::pluck, row(254), themeBStart, -12, 0.6, 1.0);
    w.melody(part::pluck, row(270), themeBEnd, -12, 0.6, 1.0);
    w.melody(part::lead, row(318), themeBStart, 0, 0.9);
    w.melody(part::lead, row(334), themeBTurn, 0, 0.9);
}

void breakDown(scoreWriter& w) {
    const auto chords = w.chords(340, "F G Em Am F G Am Am Am:2");
    w.pads(chords, 64, 0.75, {0.5, 0.0});
    w.arpeggios(chords, 57, 4, 0.3, {-0.5, -1.0});
    w.hit(part::kick, row(340), 1.0, 1, 900.0);
    w.hit(part::crash, row(340), 0.9);
    w.drums(part::closedHat, row(340), row(372), "..o...o...o...o.", 0.7);
    w.chordLine(part::drone, chords, "1 - - - - - - - - - - - - - - -", 33, 0.8);
    // The theme's long notes want the lead's sustain; the pluck sparkles an octave above.
    w.melody(part::lead, row(340), breakTheme, 0, 0.8);
    w.melody(part::pluck, row(340), breakTheme, 12, 0.35, 0.5);
}

void stripBack(scoreWriter& w) {
    const auto chords = w.chords(374, "Am Am Am Am:2");
    w.pads(chords, 60, 0.4, {-1.0, -1.5});
    w.hit(part::kick, row(374), 0.5, 1, 600.0);
    w.melody(part::pluck, row(374), "a5 - - -", 0, 0.8, 0.5);
    w.chordLine(part::drone, chords, "1 - - - - - - - - - - - - - - -", 33, 0.7);
}

void buildUp(scoreWriter& w) {
    const auto chords = w.chords(388, "F G E E");
    w.pads(chords, 64, 0.6, {-0.5, 1.5});
    w.arpeggios(chords, 69, 1, 0.45, {-1.0, 1.5});
    w.hit(part::crash, row(388), 0.7);
    w.drums(part::kick, row(388), row(404), fourOnTheFloor, 0.9);
    w.drums(part::snare, row(388), row(392), "X.......X.......", 0.45);
    w.drums(part::snare, row(392), row(396), "X...X...X...X...", 0.55);
    w.drums(part::snare, row(396), row(400), "X.X.X.X.X.X.X.X.", 0.7);
    w.drums(part::snare, row(400), row(404), "xxxxxxxxXXXXXXXX", 0.9);
    // The riser stops an eighth short of the drop: the breath makes the downbeat land.
    w.hit(part::riser, row(388), 0.7, row(404) - row(388) - 2);
    w.chordLine(part::bass, chords, pedalBass, 33, 0.9);
}

void climax(scoreWriter& w) {
    constexpr int keyUp = 2;
    const auto chords = w.chords(404, "Am F C G Am F C G Am F C G Am F C G F G G:2", keyUp);
    w.pads(chords, 64, 0.6, {1.5, 1.5});
    w.arpeggios(chords, 69, 1, 0.4, {1.0, 1.5});
    fullDrums(w, row(404), row(476));
    w.drums(part::kick, row(476), row(478), "X...X...", 1.0);
    w.drums(part::snare, row(476), row(478), halfBarRoll, 1.0);
    w.chordLine(part::bass, chords, rollingBass, 33, 1.0);
    for (int beat : {404, 436}) {
        w.melody(part::lead, row(beat), themeBStart, keyUp, 0.9);
        w.melody(part::lead, row(beat + 16), themeBEnd, keyUp, 0.9);
    }
    w.melody(part::pluck, row(436), themeBStart, keyUp - 12, 0.6, 1.0);
    w.melody(part::pluck, row(452), themeBEnd, keyUp - 12, 0.6, 1.0);
    w.melody(part::lead, row(468),
             "f5 - - - - - - - - - - - - - - - | g5 - - - - - - - - - - - - - - - - - - - - - - -",
             keyUp, 0.9);

    // The final chord, at the moment the countdown stops. It is struck short, half a beat,
    // so that even the pad's long release has died away when the music ends.
    const auto last = w.chords(478, "Am:1", keyUp);
    w.pads(last, 64, 0.9, {1.5, 1.5});
    w.hit(part::kick, row(478), 1.0, 1, 1200.0);
    w.hit(part::crash, row(478), 1.0);
    w.chordLine(part::bass, last, "1 - . .", 33, 1.0);
    w.melody(part::lead, row(478), "a5 -", keyUp, 1.0);
    w.melody(part::pluck, row(478), "a5 -", keyUp - 12, 0.8, 1.0);
    for (noteEvent& e : w.events)
        if (e.row == row(478)) e.length = std::min(e.length, 2);
}

}  // namespace

std::array<int, 11> cueRows() {
    std::array<int, 11> rows{};
    for (size_t i = 0; i < cueBeats.size(); ++i) rows[i] = row(cueBeats[i]);
    return rows;
}

std::vector<noteEvent> composeScore() {
    scoreWriter w;
    intro(w);
    beatArrives(w);
    fullGroove(w);
    leadMelody(w);
    peak(w);
    breakDown(w);
    stripBack(w);
    buildUp(w);
    climax(w);
    return std::move(w.events);
}
