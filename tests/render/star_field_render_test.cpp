// Stars in the real back buffer: one star's grey square at its projected pixel, the pass's
// oldest-first overlap, its white colour at the end, and a stopped field that draws nothing.
#include "platform/graphics.h"
#include "stage/screen.h"
#include "stars/star_field.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The state the frame loop leaves for the star field.
void clearWithFrameState() {
    Cls();
    SetBlend(BLEND_ALPHA);
    SetAlpha(1);
    SetScale(1, 1);
    SetRotation(0);
}

int greyAt(const PixmapRef& region, int x, int y) {
    const uint8_t* p = region->at(x, y);
    EXPECT_TRUE(p[0] == p[1] && p[1] == p[2]) << "not grey at " << x << ", " << y;
    return p[0];
}

TEST(StarRender, StarIsAThreeByThreeGreySquareAtItsProjectedPoint) {
    struct Case {
        double x, y, z;
        int32_t bo;
        int left, top;  // the square's top-left pixel
        int grey;
    };
    const Case cases[] = {
        {100, -50, 50, starRecycling, 712, 188, 127},  // offset doubled at half the depth
        {0, 0, 100, starOneShot, 512, 288, 191},
        {-512, -288, 100, starRecycling, 0, 0, 0},  // the top-left corner, black at depth 100
        {-2, 2, 1, starOneShot, 312, 488, 254},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " y " << c.y << " z " << c.z);
        clearWithFrameState();
        SetColor(255, 0, 0);
        DrawRect(0, 0, screenWidth, screenHeight);  // a red ground shows that black squares are drawn, too
        star s = star::createStarBo(c.x, c.y, c.z, 1);
        s.bo = c.bo;
        s.drawStar();
        PixmapRef screen = GrabPixmap(0, 0, screenWidth, screenHeight);
        for (int y = c.top - 1; y <= c.top + 3; ++y) {
            for (int x = c.left - 1; x <= c.left + 3; ++x) {
                if (x < 0 || y < 0) continue;
                bool inside = x >= c.left && x < c.left + 3 && y >= c.top && y < c.top + 3;
                if (inside) {
                    EXPECT_EQ(greyAt(screen, x, y), c.grey) << x << ", " << y;
                } else {
                    EXPECT_EQ(screen->at(x, y)[0], 255) << x << ", " << y;
                    EXPECT_EQ(screen->at(x, y)[1], 0) << x << ", " << y;
                }
            }
        }
    }
}

TEST(StarRender, FinishedStarDrawsNothingAndKeepsTheColour) {
    clearWithFrameState();
    SetColor(10, 20, 30);
    star s = star::createStarBo(0, 0, 100, 1);
    s.bo = starFinished;
    EXPECT_EQ(s.drawStar(), 0);
    DrawRect(0, 0, 2, 2);
    PixmapRef corner = GrabPixmap(0, 0, 1, 1);
    EXPECT_EQ(corner->at(0, 0)[0], 10);
    EXPECT_EQ(corner->at(0, 0)[1], 20);
    EXPECT_EQ(corner->at(0, 0)[2], 30);
    PixmapRef centre = GrabPixmap(511, 287, 5, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(centre->at(x, y)[0], 0);
        }
    }
}

TEST(StarFieldRender, PassDrawsOldestFirstSkipsFinishedStarsAndEndsWhite) {
    clearWithFrameState();
    starField field;
    field.stars.push_back(star::createStarBo(0, 0, 2, 1));        // depth 1: 254 at (512, 288)
    field.stars.push_back(star::createStarBo(0.1, 0.1, 1.5, 1));  // finishes: would be at (532, 308)
    field.stars.push_back(star::createStarBo(1, 1, 101, 1));      // depth 100: 191 at (513, 289)
    EXPECT_EQ(field.doStarField(), 0);
    ASSERT_EQ(field.stars.size(), 2u);
    DrawRect(0, 0, 1, 1);  // in whatever colour the pass left

    PixmapRef stars = GrabPixmap(512, 288, 4, 4);
    EXPECT_EQ(greyAt(stars, 0, 0), 254);  // the older star where the newer one leaves it
    EXPECT_EQ(greyAt(stars, 2, 0), 254);
    EXPECT_EQ(greyAt(stars, 1, 1), 191);  // the newer star covers the overlap
    EXPECT_EQ(greyAt(stars, 2, 2), 191);
    EXPECT_EQ(greyAt(stars, 3, 3), 191);
    EXPECT_EQ(greyAt(GrabPixmap(531, 307, 5, 5), 2, 2), 0);
    EXPECT_EQ(greyAt(GrabPixmap(0, 0, 1, 1), 0, 0), 255);
}

TEST(StarFieldRender, StepDrawsAndSpawnsOnlyWhileTheTimelineRuns) {
    const struct {
        bool timelineRunning;
        int grey;
        size_t stars;
    } cases[] = {
        {true, 191, 1 + 360},  // moved to depth 100 and drawn; frame 25 brings a ring
        {false, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timelineRunning);
        clearWithFrameState();
        StarFieldState state;
        state.field.stars.push_back(star::createStarBo(-300, 200, 101, 1));
        state.starPattern = patternBurst;
        state.starFrameCount = 24;
        starFieldStep(state, 1000, c.timelineRunning);
        EXPECT_EQ(state.starFrameCount, 25);
        EXPECT_EQ(state.field.stars.size(), c.stars);
        EXPECT_EQ(greyAt(GrabPixmap(212, 488, 3, 3), 1, 1), c.grey);
    }
}

}  // namespace
