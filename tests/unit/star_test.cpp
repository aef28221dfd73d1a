// One star without a window: its projection and the field's limits, its grey levels, its
// lifetimes and the random numbers that creating and recycling it take.
#include "stars/star.h"

#include "platform/system.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The random source stepped by hand: one real is two steps of the generator.
uint32_t stepsAfter(uint32_t state, int steps) {
    for (int i = 0; i < steps; ++i) {
        state = uint32_t(uint64_t(state) * 48271 % 2147483647);
    }
    return state;
}

struct ProjectionCase {
    double x, y, z;  // after the move
    int32_t sx, sy;
    bool left;
};

TEST(Star, ProjectionTruncatesAndLimitsAreAsymmetric) {
    const ProjectionCase cases[] = {
        {-512, 0, 100, -512, 0, false},  // the left edge is inside
        {-513, 0, 100, -513, 0, true},
        {1023, 0, 100, 1023, 0, false},  // half a screen beyond the right edge, still inside
        {1024, 0, 100, 1024, 0, true},
        {0, -288, 100, 0, -288, false},  // the top edge is inside
        {0, -289, 100, 0, -289, true},
        {0, 575, 100, 0, 575, false},  // half a screen below the bottom edge, still inside
        {0, 576, 100, 0, 576, true},
        {-0.7, 0.7, 100, 0, 0, false},        // toward zero, not down
        {1023.9, 575.9, 100, 1023, 575, false},  // not rounded up out of the field
        {-512.9, -288.9, 100, -512, -288, false},  // truncation keeps these inside
        // 5.1 is held a shade below, and 100 times it rounds to 509.99999999999994: dividing
        // first moves this star one pixel in (scaling first would give exactly 510).
        {-510, 0, 100, -509, 0, false},
        {100, -50, 50, 200, -100, false},  // halving the depth doubles the offset
        {512, -288, 400, 128, -72, false},
        {3, -2, 1, 300, -200, false},  // depth exactly 1 is still in the field
    };
    for (const ProjectionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " y " << c.y << " z " << c.z);
        starPoint p = projectStar(c.x, c.y, c.z);
        EXPECT_EQ(p.sx, c.sx);
        EXPECT_EQ(p.sy, c.sy);
        EXPECT_EQ(starHasLeft(c.x, c.y, c.z), c.left);
        // The same limits, reached by a one-shot star's own move.
        star s = star::createStarBo(c.x, c.y, c.z + 1, 1);
        EXPECT_EQ(s.moveStar(), c.left ? starFinished : starOneShot);
        EXPECT_EQ(s.z, c.z);
    }
}

TEST(Star, DepthBelowOneLeavesEvenAtTheCentre) {
    EXPECT_FALSE(starHasLeft(0, 0, 1));
    EXPECT_TRUE(starHasLeft(0, 0, 0.999));
    EXPECT_TRUE(starHasLeft(0, 0, 0));
    EXPECT_TRUE(starHasLeft(0, 0, -2));
}

TEST(Star, GreyRisesLinearlyFromTheStartingDepth) {
    struct Case {
        double z;
        int32_t bo;
        int32_t grey;
    };
    const Case cases[] = {
        {100, starRecycling, 0},   {99, starRecycling, 2},  // 2.55
        {50, starRecycling, 127},  // 127.5
        {1, starRecycling, 252},   // 252.45
        {400, starOneShot, 0},     {399, starOneShot, 0},   // 0.6375
        {100, starOneShot, 191},   // 191.25
        {1, starOneShot, 254},     // 254.36
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "z " << c.z << " bo " << c.bo);
        EXPECT_EQ(starGrey(c.z, c.bo), c.grey);
    }
}

TEST(Star, CreateStarDrawsXThenYThenSpeed) {
    const uint32_t start = 1234567;
    SetRandomState(start);
    star s = star::createStar();
    EXPECT_EQ(RandomState(), stepsAfter(start, 6));

    SetRandomState(start);
    EXPECT_EQ(s.x, RandomRange(-512, 512));
    EXPECT_EQ(s.y, RandomRange(-288, 288));
    EXPECT_EQ(s.zv, RandomRange(0.5, 2));
    EXPECT_EQ(s.z, 100);
    EXPECT_EQ(s.angl, 0);
    EXPECT_EQ(s.anglv, 0);
    EXPECT_EQ(s.bo, starRecycling);
}

TEST(Star, CreateStarBoKeepsItsArgumentsAndDrawsNothing) {
    const uint32_t start = 98765;
    SetRandomState(start);
    star s = star::createStarBo(-12.5, 7.25, 400, 1.5);
    EXPECT_EQ(RandomState(), start);
    EXPECT_EQ(s.x, -12.5);
    EXPECT_EQ(s.y, 7.25);
    EXPECT_EQ(s.z, 400);
    EXPECT_EQ(s.zv, 1.5);
    EXPECT_EQ(s.angl, 0);
    EXPECT_EQ(s.anglv, 0);
    EXPECT_EQ(s.bo, starOneShot);
}

TEST(Star, RecyclingRedrawsPlaceAndAFasterSpeed) {
    star s = star::createStarBo(-40, 30, 1.5, 1);
    s.bo = starRecycling;
    const uint32_t start = 4660;
    SetRandomState(start);
    EXPECT_EQ(s.moveStar(), starRecycling);
    EXPECT_EQ(RandomState(), stepsAfter(start, 6));

    SetRandomState(start);
    EXPECT_EQ(s.x, RandomRange(-512, 512));
    EXPECT_EQ(s.y, RandomRange(-288, 288));
    EXPECT_EQ(s.zv, RandomRange(0.5, 3));
    EXPECT_EQ(s.z, 100);
    EXPECT_EQ(s.bo, starRecycling);
}

TEST(Star, MovesThatStayInTheFieldDrawNoRandomNumbers) {
    const uint32_t start = 777;
    for (int32_t bo : {starRecycling, starOneShot}) {
        star s = star::createStarBo(10, -10, 50, 2);
        s.bo = bo;
        SetRandomState(start);
        EXPECT_EQ(s.moveStar(), bo);
        EXPECT_EQ(s.z, 48);
        EXPECT_EQ(s.x, 10);
        EXPECT_EQ(RandomState(), start);
    }
    star s = star::createStarBo(10, -10, 1.5, 1);
    SetRandomState(start);
    EXPECT_EQ(s.moveStar(), starFinished);
    EXPECT_EQ(RandomState(), start);
}

TEST(Star, LifetimesAtTheSlowestAndFastestSpeeds) {
    struct Case {
        double z;
        double zv;
        int32_t bo;
        int lastMoveAtDepthOne;  // the next move takes the star out
    };
    const Case cases[] = {
        {400, 3, starOneShot, 133},
        {400, 1.5, starOneShot, 266},
        {100, 0.5, starRecycling, 198},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.zv);
        star s = star::createStarBo(0, 0, c.z, c.zv);
        s.bo = c.bo;
        for (int move = 1; move <= c.lastMoveAtDepthOne; ++move) {
            ASSERT_EQ(s.moveStar(), c.bo) << "move " << move;
        }
        EXPECT_EQ(s.z, 1);
        if (c.bo == starOneShot) {
            EXPECT_EQ(s.moveStar(), starFinished);
        } else {
            EXPECT_EQ(s.moveStar(), starRecycling);
            EXPECT_EQ(s.z, 100);
        }
    }
}

}  // namespace
