#include "platform/system.h"

#include <gtest/gtest.h>

namespace {

// The generator's first states from 4660, worked by hand: s1 = 4660 * 48271 = 224942860,
// s2 = 224942860 * 48271 mod (2^31 - 1) = 539475828, and so on.
TEST(RandomRange, DrawsTheFixedSequenceTwoStepsPerReal) {
    SetRandomState(4660);
    // ((224942860 & 0x1FFFFFFC) + (539475828 & 0x1FFFFFF8) / 2^27) / 2^29
    EXPECT_NEAR(RandomRange(0, 1), 0.4189887270692887, 1e-15);
    EXPECT_EQ(RandomState(), 539475828u);
    EXPECT_NEAR(RandomRange(0, 1), 0.21256311710331344, 1e-15);
    EXPECT_EQ(RandomState(), 1951098782u);
}

TEST(RandomRange, ScalesToTheRangeWhicheverWayItIsGiven) {
    SetRandomState(4660);
    EXPECT_NEAR(RandomRange(-512, 512), -512 + 0.4189887270692887 * 1024, 1e-9);
    SetRandomState(4660);
    EXPECT_NEAR(RandomRange(512, -512), -512 + 0.4189887270692887 * 1024, 1e-9);
}

TEST(RandomRange, StaysBelowTheUpperBound) {
    SetRandomState(4660);
    for (int i = 0; i < 100000; ++i) {
        double r = RandomRange(0.5, 3);
        ASSERT_GE(r, 0.5);
        ASSERT_LT(r, 3);
    }
}

}  // namespace
