// One star: a point that approaches the viewer by a fixed speed per frame, drawn as a 3 x 3 grey
// square that brightens as it comes closer. Recycling stars (bo 0) live for the whole run;
// one-shot stars (bo 1) finish (bo 2) when they leave the field, which then drops them.
#pragma once

#include <cstdint>

constexpr int32_t starRecycling = 0;
constexpr int32_t starOneShot = 1;
constexpr int32_t starFinished = 2;

struct star {
    double x = 0;
    double y = 0;
    double z = 0;
    double angl = 0;
    double anglv = 0;
    double zv = 0;
    int32_t bo = 0;

    // A recycling star at a random place at depth 100; draws x, y and zv, in that order.
    static star createStar();
    // A one-shot star exactly where the caller puts it; draws no random number.
    static star createStarBo(double x, double y, double z, double zv);

    // One frame of approach; returns bo after the move (2 once a one-shot star has left).
    int32_t moveStar();
    // Sets the star's grey and draws its square; nothing for a finished star. Returns 0.
    int32_t drawStar() const;
};

// The projected offset from the screen centre, each coordinate truncated toward zero.
struct starPoint {
    int32_t sx;
    int32_t sy;
};
starPoint projectStar(double x, double y, double z);

// The field's limits: the left and top ones are the screen edges, the right and bottom ones lie
// half a screen beyond the edges, so a star may fly on unseen there for a while.
bool starHasLeft(double x, double y, double z);

// 0 at the depth where the star starts (100, or 400 for one-shot stars), rising linearly as it
// approaches: 252 or 254 at depth 1.
int32_t starGrey(double z, int32_t bo);
