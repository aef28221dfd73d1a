// The anchor table puts a beat on each cue of the picture; between two cues the tempo stays
// within about one percent of 125 BPM (a bar of 1.92 s).
#include "tools/music/tempo_map.h"

#include <array>

namespace {

// Beat 478 is the final hit at 229.95 s; beat 482 continues its tempo (74 beats in 35.4 s)
// past the end of the music.
constexpr std::array<tempoAnchor, 12> anchors{{
    {0, 0},
    {84672, 4},
    {374850, 18},
    {1093680, 52},
    {2778300, 132},
    {4685184, 222},
    {7204176, 340},
    {7931385, 374},
    {8235675, 388},
    {8579655, 404},
    {10140795, 478},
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
