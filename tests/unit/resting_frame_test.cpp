#include "app/intro.h"

#include <gtest/gtest.h>

namespace {

// Frame F of the fixed clock (counted from 0, as the video build numbers its files) is drawn
// at 20 (F + 1) ms. The timeline has ended from 229949 ms on (frame 11497, at 229960 ms); the
// logo's fold and sway die away at 23000 cs, 230000 ms: frame 11499.
TEST(RestingFrame, IsTheFirstWithTheTimelineEndedAndTheLogoAtRest) { EXPECT_EQ(firstRestingFrame(), 11499); }

}  // namespace
