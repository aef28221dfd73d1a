// Rows land on their anchors exactly, rows between anchors are rounded without drift, and
// no stretch of the piece strays far from 125 BPM.
#include "tools/music/tempo_map.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(TempoMap, EveryCueFallsOnItsSample) {
    // Cue times in seconds times 44100.
    const std::array<std::pair<int, int64_t>, 11> cues{{{0, 0},
                                                        {16, 84672},
                                                        {72, 374850},
                                                        {208, 1093680},
                                                        {528, 2778300},
                                                        {888, 4685184},
                                                        {1360, 7204176},
                                                        {1496, 7931385},
                                                        {1552, 8235675},
                                                        {1616, 8579655},
                                                        {1912, 10140795}}};
    for (const auto& [row, sample] : cues) EXPECT_EQ(rowSample(row), sample) << "row " << row;
}

TEST(TempoMap, RowsBetweenAnchorsRoundToTheNearestSample) {
    // Between 1.92 s and 8.5 s: 56 rows over 290178 samples, 5181.75 samples a row.
    const std::array<std::pair<int, int64_t>, 5> rows{{
        {1, 5292},                // 84672 / 16 exactly
        {17, 84672 + 5182},       // 5181.75 rounds up
        {18, 84672 + 10364},      // 10363.5: a half rounds up
        {19, 84672 + 15545},      // 15545.25 rounds down
        {1913, 10140795 + 5274},  // past the last cue the final tempo goes on: 84386 / 16
    }};
    for (const auto& [row, sample] : rows) EXPECT_EQ(rowSample(row), sample) << "row " << row;
}

TEST(TempoMap, ASmallTableInterpolatesAndExtrapolates) {
    const std::array<tempoAnchor, 3> table{{{0, 0}, {100, 1}, {300, 2}}};
    const std::array<std::pair<int, int64_t>, 6> rows{{{0, 0}, {1, 25}, {4, 100}, {5, 150}, {8, 300}, {12, 500}}};
    for (const auto& [row, sample] : rows) EXPECT_EQ(rowSample(row, table), sample) << "row " << row;
}

TEST(TempoMap, SixteenthsStayNear125BpmToTheEnd) {
    // A sixteenth at 125 BPM is 5292 samples; the map allows about -2.5 % / +2.7 % (the
    // quiet stretch before the build-up is the slowest).
    for (int row = 1; rowSample(row - 1) < musicLength; ++row) {
        const int64_t step = rowSample(row) - rowSample(row - 1);
        ASSERT_GE(step, 5170) << "row " << row;
        ASSERT_LE(step, 5440) << "row " << row;
    }
}

}  // namespace
