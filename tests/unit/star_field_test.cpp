// The star field without a window: dropping finished stars during a pass, the spawn patterns
// with their frame counters, the stopped field, and a field at its fullest that never
// reallocates.
#include "stars/star_field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// A one-shot star tagged by its x that finishes on its next move (depth falls below 1) or not.
star oneShot(double tag, bool finishesNextMove) {
    // With a speed of 1, a depth of 1.5 falls to 0.5 and the star is finished, while 300 falls to
    // 299 and it lives on.
    return star::createStarBo(tag, 0, finishesNextMove ? 1.5 : 300, 1);
}

// Lists the stars in storage order. This works as identification because moving a star changes its
// depth and leaves x alone.
std::vector<double> tags(const starField& field) {
    std::vector<double> result;
    for (const star& s : field.stars) {
        result.push_back(s.x);
    }
    return result;
}

TEST(StarField, PassDropsFinishedStarsAndMovesTheRestInOrder) {
    struct Case {
        const char* name;
        std::vector<bool> finishes;
        std::vector<double> kept;
    };
    // Star number i + 1 carries that number as its tag. Two finished stars in a row matter because
    // a pass that removes one and then steps on would skip its neighbour: with 2, 3 and 5
    // finishing, exactly 1 and 4 must remain.
    const Case cases[] = {
        {"none", {false, false, false}, {1, 2, 3}},
        {"first", {true, false, false}, {2, 3}},
        {"middle", {false, true, false}, {1, 3}},
        {"last", {false, false, true}, {1, 2}},
        {"two in a row", {false, true, true, false, true}, {1, 4}},
        {"all", {true, true}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        starField field;
        for (size_t i = 0; i < c.finishes.size(); ++i) {
            field.stars.push_back(oneShot(double(i + 1), c.finishes[i]));
        }
        field.moveStars();
        EXPECT_EQ(tags(field), c.kept);
        for (const star& s : field.stars) {
            // A depth of 300 here would mean the star was skipped after a removal, and 298 that it
            // was moved twice.
            EXPECT_EQ(s.z, 299) << "star " << s.x << " moved once";
            EXPECT_EQ(s.bo, starOneShot);
        }
    }
}

TEST(StarField, RecyclingStarsStayInTheirPlaceInTheList) {
    starField field;
    field.stars.push_back(oneShot(1, true));
    // createStarBo makes one-shot stars, so the kind is changed by hand. At depth 1.5 this star
    // runs out in the same pass as the first one, but it must return to depth 100 and not be
    // dropped.
    star recycled = star::createStarBo(2, 0, 1.5, 1);
    recycled.bo = starRecycling;
    field.stars.push_back(recycled);
    field.stars.push_back(oneShot(3, false));
    field.moveStars();
    ASSERT_EQ(field.stars.size(), 2u);
    EXPECT_EQ(field.stars[0].bo, starRecycling);
    EXPECT_EQ(field.stars[0].z, 100);
    EXPECT_EQ(field.stars[1].x, 3);
}

// Runs frames as the frame loop's step does, without drawing: each frame moves the field,
// counts itself and spawns.
void runFrames(StarFieldState& state, int frames, int32_t& timeCs) {
    for (int i = 0; i < frames; ++i) {
        // The clock belongs to the caller and goes on across calls. Moving comes before spawning,
        // so a new star is not moved in the frame that creates it, and counting comes before
        // spawning, so the first frame is number 1.
        timeCs += 2;
        state.field.moveStars();
        ++state.starFrameCount;
        spawnStars(state, timeCs);
    }
}

// Counts one kind alone, because the burst and spiral periods between the stream periods leave
// one-shot stars in the same list.
size_t recyclingStars(const starField& field) {
    size_t count = 0;
    for (const star& s : field.stars) {
        count += s.bo == starRecycling;
    }
    return count;
}

TEST(StarField, StreamAddsEightHundredStarsOverInterruptedPeriods) {
    StarFieldState state;
    int32_t timeCs = 0;
    state.starPattern = patternStream;
    runFrames(state, 500, timeCs);
    EXPECT_EQ(recyclingStars(state.field), 500u);
    EXPECT_EQ(state.streamFrameCount, 500);

    // These 200 frames under other patterns must neither advance the stream's counter nor cost a
    // recycling star, so the stream later picks up at 500.
    for (int32_t pattern : {patternNone, patternBurst, patternQuiet, patternSpiral, 4}) {
        state.starPattern = pattern;
        runFrames(state, 40, timeCs);
    }
    EXPECT_EQ(state.streamFrameCount, 500);
    EXPECT_EQ(recyclingStars(state.field), 500u);

    state.starPattern = patternStream;
    // 500 + 299 gives 799 stars, and the next frame brings the eight hundredth. One frame further
    // the counter still rises, to 801, but no star is added.
    runFrames(state, 299, timeCs);
    EXPECT_EQ(recyclingStars(state.field), 799u);
    runFrames(state, 1, timeCs);
    EXPECT_EQ(recyclingStars(state.field), 800u);
    runFrames(state, 1, timeCs);
    EXPECT_EQ(recyclingStars(state.field), 800u);
    EXPECT_EQ(state.streamFrameCount, 801);

    state.starPattern = patternNone;
    runFrames(state, 10, timeCs);
    state.starPattern = patternStream;
    // Returning to the stream after a pause must not begin a second batch.
    runFrames(state, 100, timeCs);
    EXPECT_EQ(recyclingStars(state.field), 800u);
}

TEST(StarField, StreamStarsAreNewRecyclingStars) {
    StarFieldState state;
    state.starPattern = patternStream;
    // Spawns without a move, so the depth of 100 is the one the star starts with, the same depth
    // to which a recycling star returns.
    spawnStars(state, 0);
    ASSERT_EQ(state.field.stars.size(), 1u);
    EXPECT_EQ(state.field.stars[0].z, 100);
    EXPECT_EQ(state.field.stars[0].bo, starRecycling);
}

TEST(StarField, PatternsWithoutSpawningAddNothing) {
    // The numbers 4, 6 and -1 must behave like the quiet patterns. Fifty frames take in numbers 25
    // and 50, where a burst pattern would add its rings.
    for (int32_t pattern : {patternNone, 4, patternQuiet, 6, -1}) {
        SCOPED_TRACE(pattern);
        StarFieldState state;
        state.starPattern = pattern;
        for (int64_t frame = 1; frame <= 50; ++frame) {
            state.starFrameCount = frame;
            spawnStars(state, int32_t(frame * 2));
        }
        EXPECT_TRUE(state.field.stars.empty());
        EXPECT_EQ(state.streamFrameCount, 0);
    }
}

TEST(StarField, BurstsFallOnEveryTwentyFifthFrameFromTheLoopsStart) {
    struct Case {
        int64_t firstFrame;
        int64_t lastFrame;
        std::vector<int64_t> bursts;
    };
    // The beat follows the absolute frame number, not the start of the period: frames 30 to 80
    // give bursts at 50 and 75, whereas counting from frame 30 would give 55 and 80.
    const Case cases[] = {
        {1, 60, {25, 50}},
        {24, 51, {25, 50}},
        {25, 49, {25}},
        {26, 50, {50}},
        {30, 80, {50, 75}},
        {26, 49, {}},  // a period shorter than 25 frames between two bursts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frames " << c.firstFrame << " to " << c.lastFrame);
        StarFieldState state;
        state.starPattern = patternBurst;
        std::vector<int64_t> bursts;
        for (int64_t frame = c.firstFrame; frame <= c.lastFrame; ++frame) {
            state.starFrameCount = frame;
            // Nothing moves in this test, so earlier rings stay in the list and the stars of one
            // frame have to be found as a difference.
            size_t before = state.field.stars.size();
            spawnStars(state, 0);
            size_t added = state.field.stars.size() - before;
            if (added != 0) {
                EXPECT_EQ(added, 360u);
                bursts.push_back(frame);
            }
        }
        EXPECT_EQ(bursts, c.bursts);
    }
}

TEST(StarField, BurstIsARingOfRadiusFiftyOneStarPerDegree) {
    StarFieldState state;
    state.starPattern = patternBurst;
    // A burst needs a frame number divisible by 25; with the counter at its initial value the ring
    // would not be tested on a regular burst frame.
    state.starFrameCount = 25;
    spawnStars(state, 0);
    ASSERT_EQ(state.field.stars.size(), 360u);
    // The cosine and sine of 45 degrees times the radius: 50 / sqrt(2) = 25 * sqrt(2), about
    // 35.36.
    const double half = 25 * std::sqrt(2.0);
    struct Case {
        int degree;
        double x, y;
    };
    // Angles turn counter-clockwise on the screen, whose y axis points down.
    const Case cases[] = {
        {0, 50, 0}, {45, half, -half}, {90, 0, -50}, {180, -50, 0}, {270, 0, 50}, {359, 49.99238475781956, 0.8726203218641756},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degree);
        // Stars are stored in order of angle, so the degree is also the index.
        const star& s = state.field.stars[size_t(c.degree)];
        EXPECT_NEAR(s.x, c.x, 1e-9);
        EXPECT_NEAR(s.y, c.y, 1e-9);
        EXPECT_EQ(s.z, 400);
        EXPECT_EQ(s.zv, 1.5);
        EXPECT_EQ(s.bo, starOneShot);
    }
}

TEST(StarField, SpiralAddsFiveArmsSeventyTwoDegreesApart) {
    StarFieldState state;
    state.starPattern = patternSpiral;
    spawnStars(state, 0);
    ASSERT_EQ(state.field.stars.size(), 5u);
    // The sines and cosines are written as square roots, so the expected positions do not come
    // from trigonometric functions. The arms at 216 and 288 degrees mirror those at 144 and 72,
    // which is why they share x and have y with the opposite sign.
    const double root5 = std::sqrt(5.0);
    const double cos72 = (root5 - 1) / 4, sin72 = std::sqrt(10 + 2 * root5) / 4;
    const double cos144 = -(root5 + 1) / 4, sin144 = std::sqrt(10 - 2 * root5) / 4;
    const double expected[5][2] = {
        {512, 0},
        {512 * cos72, -512 * sin72},
        {512 * cos144, -512 * sin144},
        {512 * cos144, 512 * sin144},
        {512 * cos72, 512 * sin72},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const star& s = state.field.stars[size_t(i)];
        EXPECT_NEAR(s.x, expected[i][0], 1e-9);
        EXPECT_NEAR(s.y, expected[i][1], 1e-9);
        EXPECT_EQ(s.z, 400);
        EXPECT_EQ(s.zv, 3);
        EXPECT_EQ(s.bo, starOneShot);
    }
}

TEST(StarField, SpiralTurnsWithTheClockByTheSinglePrecisionDivisor) {
    // 0.9 in single precision is 0.89999997615814208984375. Reference positions worked out to
    // 40 digits; with the double 0.9 the late one would be off by 0.0006 in x and 0.006 in y.
    struct Case {
        int32_t timeCs;
        double x, y;
    };
    // Time 2 corresponds to 2 / 0.9, about 2.22 degrees, so y is slightly negative. Time 23000
    // gives about 25555.56 degrees, which is 71 turns less 4.44 degrees, so y is positive. The
    // late time magnifies a small error in the divisor.
    const Case cases[] = {
        {2, 511.61495166176775812, -19.852990609151062336},
        {23000, 510.46085464430262593, 39.670087922868865934},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeCs);
        StarFieldState state;
        state.starPattern = patternSpiral;
        spawnStars(state, c.timeCs);
        ASSERT_EQ(state.field.stars.size(), 5u);
        EXPECT_NEAR(state.field.stars[0].x, c.x, 1e-7);
        EXPECT_NEAR(state.field.stars[0].y, c.y, 1e-7);
    }
}

TEST(StarField, StoppedFieldNeitherMovesNorSpawnsButCountsFrames) {
    for (int32_t pattern : {patternStream, patternSpiral, patternBurst}) {
        SCOPED_TRACE(testing::Message() << "pattern " << pattern);
        StarFieldState state;
        // This star would be dropped by a single move, so its survival at depth 1.5 shows that no
        // move took place.
        state.field.stars.push_back(oneShot(1, true));
        state.field.stars.push_back(oneShot(2, false));
        state.starPattern = pattern;
        state.starFrameCount = 49;  // the next frame would bring a burst
        starFieldStep(state, 22995, false);
        EXPECT_EQ(state.starFrameCount, 50);
        // A stopped frame must not use up part of the stream's count, or the stream would end with
        // fewer stars.
        EXPECT_EQ(state.streamFrameCount, 0);
        ASSERT_EQ(state.field.stars.size(), 2u);
        EXPECT_EQ(state.field.stars[0].z, 1.5);
        EXPECT_EQ(state.field.stars[1].z, 300);
    }
}

TEST(StarField, FullestFieldNeverReallocates) {
    // Stream, then bursts, then the spiral while the last rings still fly: every kind of star
    // alive together, the most the patterns allow.
    StarFieldState state;
    // Taken before any star exists, so the storage must already be reserved when the state is
    // made. Any later growth would move the stars and change this address.
    const star* storage = state.field.stars.data();
    int32_t timeCs = 0;
    size_t most = 0;
    const struct {
        int32_t pattern;
        int frames;
    } periods[] = {{patternStream, 800}, {patternBurst, 400}, {patternSpiral, 300}};
    for (const auto& period : periods) {
        state.starPattern = period.pattern;
        for (int i = 0; i < period.frames; ++i) {
            // Runs one frame per call so that the size and the address are checked after each
            // frame, and a peak within a period is not missed.
            runFrames(state, 1, timeCs);
            most = std::max(most, state.field.stars.size());
            ASSERT_EQ(state.field.stars.data(), storage) << "frame " << state.starFrameCount;
        }
    }
    // At frame 1200 all 800 stream stars and the eleven rings of frames 950 to 1200 are alive:
    // a ring star lives at least 255 frames (the straight-up ones leave the top at depth 17.4).
    EXPECT_GE(most, size_t(800 + 11 * 360));
    // The lower bound, 800 + 11 * 360 = 4760, makes sure the run really crowds the field; the
    // upper one ties the busiest frame to maxLiveStars. A change to star lifetimes, burst spacing
    // or stream length can shift the peak, so the constant has to be checked with it.
    EXPECT_LE(most, maxLiveStars);
}

}  // namespace
