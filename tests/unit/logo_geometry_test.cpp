#include "logo/logo_geometry.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t width = 450;
constexpr int32_t height = 104;

TEST(LogoGeometry, RestsCentredTenPixelsAboveTheMiddle) {
    EXPECT_EQ(logoX(width), 287);
    EXPECT_EQ(logoY(height), 226);
}

struct WeightCase {
    int32_t t;
    double sway;
    double fold;
};

TEST(LogoGeometry, WeightsAroundEachBoundary) {
    const WeightCase cases[] = {
        {0, 0, 0},         {849, 0, 0},          {850, 0, 0},     {851, 0.005, 0},
        {1049, 0.995, 0},  {1050, 1, 0},         {6299, 1, 0},    {6300, 1, 0},
        {6301, 1, 1 / 300.0}, {6450, 1, 0.5},    {6599, 1, 299 / 300.0},
        {6600, 1, 1},      {22900, 1, 1},        {22901, 0.99, 0.99},
        {22950, 0.5, 0.5}, {22999, 0.01, 0.01},  {23000, 0, 0},   {23001, 0, 0},
        {30000, 0, 0},
    };
    for (const WeightCase& c : cases) {
        EXPECT_NEAR(swayWeight(c.t), c.sway, 1e-12) << c.t;
        EXPECT_NEAR(foldWeight(c.t), c.fold, 1e-12) << c.t;
    }
}

struct StripCase {
    int32_t timeCs;
    int32_t row;
    float x;
    int32_t y0;
    int32_t y1;
};

TEST(LogoGeometry, StripsAtHandWorkedMoments) {
    const StripCase cases[] = {
        // At rest every row lies once on its own line.
        {0, 0, 287, 226, 227},
        {0, 103, 287, 329, 330},
        {23000, 0, 287, 226, 227},
        {23000, 57, 287, 283, 284},
        {40000, 103, 287, 329, 330},
        // t = 900: sway weight 0.25, wave sin(473.68) + cos(750) = 0.91567 + 0.86603.
        {900, 0, 331.5425f, 226, 227},
        // Folded: cos(10180) = cos(100) = -0.17365, cos(10181) = cos(101) = -0.19081, so the
        // row runs upward from 208 to 207; x = 287 + 100 (sin(5263.16) + cos(8333.33)).
        {10000, 0, 278.32f, 208, 206},
        // Half folded: 226 * 0.5 + 0.5 (226 + 100 cos 6630) = 113 + 0.5 (226 - 86.6) = 182.7,
        // and the bottom edge, a1 = 0.50333, lands on the same line.
        {6450, 0, 0, 182, 182},
    };
    for (const StripCase& c : cases) {
        LogoStrip strip = logoStrip(c.timeCs, c.row, width, height);
        if (c.x != 0) {
            EXPECT_NEAR(strip.x, c.x, 0.01) << c.timeCs << " row " << c.row;
        }
        EXPECT_EQ(strip.y0, c.y0) << c.timeCs << " row " << c.row;
        EXPECT_EQ(strip.y1, c.y1) << c.timeCs << " row " << c.row;
    }
}

TEST(LogoGeometry, FoldedRowsCoverAtMostTwoLinesAndTheWholeLogoAtMost157) {
    // Fully folded the rows cover 104 degrees of a drum of radius 100: a row's strip is 100
    // (cos(t + 181) - cos(t + 180)) high, under 1.75 lines, so after truncation never above 2.
    for (int32_t timeCs = 6600; timeCs <= 22796; ++timeCs) {
        int lines = 0;
        for (int32_t row = 0; row < height; ++row) {
            LogoStrip strip = logoStrip(timeCs, row, width, height);
            int32_t span = std::abs(strip.y1 - strip.y0);
            ASSERT_LE(span, 2) << timeCs << " row " << row;
            lines += span;
        }
        ASSERT_LE(lines, 157) << timeCs;
    }
}

}  // namespace
