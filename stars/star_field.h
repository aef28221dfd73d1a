// The star field: the list of live stars, oldest first, moved and drawn once per frame under
// everything else, and fed by the spawn pattern that the scroll text selects.
#pragma once

#include "stars/star.h"

#include <cstdint>

constexpr int32_t patternNone = 0;
constexpr int32_t patternStream = 1;
constexpr int32_t patternSpiral = 2;
constexpr int32_t patternBurst = 3;
constexpr int32_t patternQuiet = 5;

struct starField {
    // ... container of star, insertion order kept, no per-star allocation in steady state
    int doStarField();  // one pass: move, drop finished, draw; then SetColor(255, 255, 255)
};

struct StarFieldState {
    starField field;
    int32_t starPattern = patternNone;
    int64_t starFrameCount = 0;
    int64_t streamFrameCount = 0;
};

void spawnStars(StarFieldState& stars, int32_t timeCs);
// The frame loop's star-field step: the pass and the spawning while remainingMs > 3; the
// frame count in every frame.
void starFieldStep(StarFieldState& stars, int32_t timeCs, int32_t remainingMs);
