// Seeded noise repeats exactly and is centred.
#include "tools/music/noise.h"

#include <gtest/gtest.h>

namespace {

TEST(Noise, SeededRepeatsAndStaysInRange) {
    noiseSource a(42), b(42), c(43);
    double sum = 0.0;
    bool differs = false;
    for (int i = 0; i < 100000; ++i) {
        const double x = a.next();
        ASSERT_EQ(x, b.next());
        differs = differs || x != c.next();
        ASSERT_GE(x, -1.0);
        ASSERT_LT(x, 1.0);
        sum += x;
    }
    EXPECT_TRUE(differs);
    EXPECT_NEAR(sum / 100000.0, 0.0, 0.01);
    // A zero seed would stick at zero for ever; it is replaced.
    noiseSource zero(0);
    EXPECT_NE(zero.next(), zero.next());
}

}  // namespace
