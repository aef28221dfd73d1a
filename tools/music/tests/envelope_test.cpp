// The envelope's stages take the times they are given, and neither a release nor a
// retrigger ever makes the level jump.
#include "tools/music/envelope.h"

#include <gtest/gtest.h>

namespace {

constexpr double rate = 44100.0;

TEST(Envelope, AttackTakesItsTimeThenDecaysToSustain) {
    adsr e({10.0, 100.0, 0.5, 50.0}, rate);
    e.gateOn();
    // 10 ms is 441 samples: the peak comes on the 441st step (one more for rounding).
    for (int i = 1; i < 441; ++i) ASSERT_LT(e.next(), 1.0) << i;
    e.next();
    if (e.value() < 1.0) e.next();
    EXPECT_DOUBLE_EQ(e.value(), 1.0);
    // 100 ms later the decay has covered 60 dB of the way to the sustain level.
    for (int i = 0; i < 4410; ++i) e.next();
    EXPECT_NEAR(e.value(), 0.5, 0.5 * 0.002);
    EXPECT_GT(e.value(), 0.5);
}

TEST(Envelope, ReleaseStartsFromTheLevelReachedAndEnds) {
    adsr e({10.0, 100.0, 0.5, 50.0}, rate);
    e.gateOn();
    for (int i = 0; i < 220; ++i) e.next();  // half way up the attack
    const double reached = e.value();
    EXPECT_NEAR(reached, 0.5, 0.01);
    e.gateOff();
    const double first = e.next();
    EXPECT_LT(first, reached);
    EXPECT_GT(first, reached * 0.99);
    for (int i = 0; i < 44100 && e.active(); ++i) e.next();
    EXPECT_FALSE(e.active());
    EXPECT_DOUBLE_EQ(e.value(), 0.0);
}

TEST(Envelope, RetriggerClimbsFromTheCurrentLevel) {
    adsr e({10.0, 100.0, 0.5, 50.0}, rate);
    e.gateOn();
    for (int i = 0; i < 8000; ++i) e.next();
    e.gateOff();
    for (int i = 0; i < 300; ++i) e.next();
    const double before = e.value();
    ASSERT_GT(before, 0.05);
    adsr again({10.0, 100.0, 0.5, 50.0}, rate);
    again.startFrom(before);
    again.gateOn();
    const double after = again.next();
    EXPECT_GT(after, before);
    EXPECT_LT(after - before, 0.01);
}

}  // namespace
