// The anchor table puts a beat on each cue of the picture; between two cues the tempo stays
// within about one percent of 125 BPM (a bar of 1.92 s).
#include "tools/music/tempo_map.h"

#include <array>

namespace {

// Beat 478 is the final hit at 229.95 s; beat 482 continues its tempo (74 beats in 35.4 s)
// past the end of the music.
constexpr std::array<tempoAnchor, 12> anchors{{
    {0, 0, "the music starts"},
    {84672, 4, "scroll code x enters, first"},  // the first ring of stars
    {374850, 18, "the logo starts to sway"},
    {1093680, 52, "scroll code z enters, first"},  // the stream of stars
    {2778300, 132, "the logo starts to fold"},
    {4685184, 222, "scroll code d enters, first"},  // the swinging wave
    {7204176, 340, "scroll code e enters, first"},  // the ring
    {7931385, 374, "scroll code v enters, first"},  // the quiet stretch
    {8235675, 388, "scroll code x enters, second"},  // rings of stars again
    {8579655, 404, "scroll code y enters, first"},  // the spiral
    {10140795, 478, "the count ends"},
    {10225181, 482},
}};

}  // namespace

std::span<const tempoAnchor> tempoAnchors() { return anchors; }

int64_t rowSample(int row, std::span<const tempoAnchor> table) {
    size_t i = 0;
    while (i + 2 < table.size() && table[i + 1].beat * rowsPerBeat <= row) ++i;
    const tempoAnchor& a = table[i];
    const tempoAnchor& b = table[i + 1];
    const int64_t k = row - int64_t(a.beat) * rowsPerBeat;
    const int64_t rows = int64_t(b.beat - a.beat) * rowsPerBeat;
    const int64_t span = b.sample - a.sample;
    // Nearest sample, halves rounded up, in integers only.
    return a.sample + (2 * k * span + rows) / (2 * rows);
}
