// The star field: the list of live stars, oldest first, moved and drawn once per frame under
// everything else, and fed by the spawn pattern that the scroll text selects.
#pragma once

#include "stars/star.h"

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int32_t patternNone = 0;
constexpr int32_t patternStream = 1;
constexpr int32_t patternSpiral = 2;
constexpr int32_t patternBurst = 3;
constexpr int32_t patternQuiet = 5;

// The most stars the patterns can keep alive together: 800 stream, 670 spiral (five a frame,
// each gone by its 134th move) and 3,960 burst stars (eleven rings of 360 overlap).
constexpr size_t maxLiveStars = 5430;

struct starField {
    // Oldest first. A plain vector compacted in place by each pass: order and capacity survive
    // the removals, so a running intro allocates nothing per star.
    std::vector<star> stars;

    starField() { stars.reserve(maxLiveStars); }

    // Moves every star in order and drops the ones that finished, keeping the others' order.
    void moveStars();
    // One pass: move, drop finished, draw one square per star, oldest first, so that a later
    // star covers an earlier one; then SetColor(255, 255, 255). Returns 0.
    int doStarField();
};

struct StarFieldState {
    starField field;
    int32_t starPattern = patternNone;
    int64_t starFrameCount = 0;
    int64_t streamFrameCount = 0;
};

// One frame's new stars for the current pattern, appended at the end of the field.
void spawnStars(StarFieldState& stars, int32_t timeCs);
// The frame loop's star-field step: the pass and the spawning while the timeline runs; the
// frame count in every frame.
void starFieldStep(StarFieldState& stars, int32_t timeCs, bool timelineRunning);
