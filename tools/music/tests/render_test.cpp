// The renderer starts every event on the sample the tempo map gives its row, is
// deterministic, and ducks the pad under the kick by the ducker's depth.
#include "tools/music/render.h"

#include "tools/music/tempo_map.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Render, EventsStartOnTheirRowsSample) {
    const noteEvent cases[] = {{5, 2, part::pluck, 69, 1.0}, {9, 1, part::kick, 0, 1.0},
                               {3, 1, part::closedHat, 0, 1.0}, {7, 4, part::bass, 45, 1.0}};
    for (const noteEvent& e : cases) {
        const auto out = renderScore({e}, rowSample(12));
        const int64_t start = rowSample(e.row);
        int64_t first = 0;
        while (first < int64_t(out.size()) && out[size_t(first)] == 0.0f) ++first;
        // Sounding within a few samples of its start (a saw starts at zero), never before.
        EXPECT_GE(first, start) << int(e.track);
        EXPECT_LE(first, start + 3) << int(e.track);
    }
}

TEST(Render, SameScoreSameSamples) {
    const std::vector<noteEvent> score{{0, 8, part::pad, 57, 1.0}, {2, 1, part::snare, 0, 1.0},
                                       {3, 1, part::openHat, 0, 1.0}, {4, 4, part::lead, 69, 1.0}};
    EXPECT_EQ(renderScore(score, rowSample(16)), renderScore(score, rowSample(16)));
}

TEST(Render, KickDucksThePad) {
    // The kick is dry and the pad is ducked: (pad + kick) - kick is the ducked pad.
    const noteEvent pad{0, 64, part::pad, 57, 1.0};
    const noteEvent kick{32, 1, part::kick, 0, 1.0};
    const int64_t length = rowSample(48);
    const auto padAlone = renderScore({pad}, length);
    const auto kickAlone = renderScore({kick}, length);
    const auto both = renderScore({pad, kick}, length);
    const auto level = [&](int64_t from, int64_t to, bool ducked) {
        double sum = 0.0;
        for (int64_t i = from; i < to; ++i) {
            const double x = ducked ? both[size_t(i)] - kickAlone[size_t(i)] : padAlone[size_t(i)];
            sum += x * x;
        }
        return 10.0 * std::log10(sum);
    };
    const int64_t hit = rowSample(32);
    // 2.5 to 5 ms after the kick the dip is complete (2 ms) and the release (43 ms to fall
    // by e) has only begun: a gain of 0.40 to 0.44, -7.9 to -7.2 dB.
    EXPECT_NEAR(level(hit + 110, hit + 220, true) - level(hit + 110, hit + 220, false), -7.5, 0.5);
    // Before the kick nothing is ducked.
    EXPECT_NEAR(level(hit - 4410, hit, true) - level(hit - 4410, hit, false), 0.0, 0.01);
}

}  // namespace
