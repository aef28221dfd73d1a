#include "platform/sine_cosine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

struct SineCosineCase {
    double x;
    double sine;
    double cosine;
    const char* what;
};

// The doubles nearest the true values, worked out with exact rational arithmetic and pi to 480
// bits, independently of any C library.
constexpr SineCosineCase correctlyRounded[] = {
    {0x1.0c152382d7365p-1, 0x1.fffffffffffffp-2, 0x1.bb67ae8584cabp-1, "30 degrees, just below pi/6"},
    {0x1.921fb54442d18p+0, 0x1.0p+0, 0x1.1a62633145c07p-54, "90 degrees, just below pi/2"},
    {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53, -0x1.0p+0, "180 degrees, just below pi"},
    {0x1.921fb54442d18p-1, 0x1.6a09e667f3bccp-1, 0x1.6a09e667f3bcdp-1, "45 degrees"},
    {0x1.12e0be826d695p-30, 0x1.12e0be826d695p-30, 0x1.0p+0, "a tiny angle"},
    {0x1.4p+1, 0x1.326af0dcfcab1p-1, -0x1.9a2f7ef858b7dp-1, "2.5, second quadrant"},
    {0x1.916cfc81eb976p+9, -0x1.f838b8c811c19p-1, 0x1.63a1a7e0b735cp-3, "46000 degrees, the scroller's last"},
    {0x1.f6a7a2955385ep+6, -0x1.60fafbfd97309p-48, 0x1.0p+0, "the double nearest 40 pi: all but 48 bits cancel"},
    {-0x1.e848p+19, 0x1.6664b2568d867p-2, 0x1.df9df9906d32cp-1, "-1000000, near the reduction's limit"},
    // Within 0.004 of an ulp of halfway between two doubles: glibc 2.36 rounds these the other way.
    {-0x1.5d01e3c7359cdp+8, 0x1.2566b13dde483p-2, -0x1.ea8887f4bfcp-1, "-349.0, sine nearly halfway"},
    {-0x1.5cf49ea2c37cep+8, 0x1.e459960e079afp-3, -0x1.f179b6e93fa7ep-1, "-348.9, sine nearly halfway"},
};

TEST(ExactSineCosine, GiveTheDoubleNearestTheTrueValue) {
    for (const auto& c : correctlyRounded) {
        EXPECT_EQ(exactSine(c.x), c.sine) << c.what;
        EXPECT_EQ(exactCosine(c.x), c.cosine) << c.what;
    }
}

TEST(ExactSineCosine, KeepTheSignOfZeroAndPassNonFiniteAsNotANumber) {
    EXPECT_TRUE(std::signbit(exactSine(-0.0)));
    EXPECT_FALSE(std::signbit(exactSine(0.0)));
    EXPECT_EQ(exactCosine(-0.0), 1.0);
    for (double x : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_TRUE(std::isnan(exactSine(x)));
        EXPECT_TRUE(std::isnan(exactCosine(x)));
    }
}

// Doubles of one sign in order have their bit patterns in order, so the distance in ulps is
// the difference of the patterns.
int64_t ulpsApart(double a, double b) {
    if (a == b) return 0;
    if (std::signbit(a) != std::signbit(b)) return std::numeric_limits<int64_t>::max();
    int64_t ia, ib;
    std::memcpy(&ia, &a, sizeof a);
    std::memcpy(&ib, &b, sizeof b);
    return std::llabs(ia - ib);
}

// The system's own functions are within an ulp of the truth, so a fault in the reduction or
// the series (a quadrant, a lost part of pi/2, a wrong coefficient) shows as a gap of more
// than one ulp somewhere over every angle the intro turns, in steps of a hundredth of a degree.
TEST(ExactSineCosine, StayWithinOneUlpOfTheSystemsOwn) {
    constexpr double radiansPerDegree = 0.017453292519943295;
    for (int hundredths = -4'600'000; hundredths <= 4'600'000; hundredths += 7) {
        const double x = hundredths * 0.01 * radiansPerDegree;
        ASSERT_LE(ulpsApart(exactSine(x), std::sin(x)), 1) << "sine of " << x;
        ASSERT_LE(ulpsApart(exactCosine(x), std::cos(x)), 1) << "cosine of " << x;
    }
}

}  // namespace
