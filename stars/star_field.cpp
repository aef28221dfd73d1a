// The star field's pass and its spawn patterns: a capped stream of recycling stars, a turning
// five-armed spiral and rings that burst every 25th frame.
#include "stars/star_field.h"

#include "platform/degrees.h"
#include "platform/graphics.h"
#include "stage/screen.h"

namespace {

constexpr int64_t streamStarsPerRun = 800;
constexpr int64_t burstEveryFrames = 25;

// The spiral's divisor is the single-precision 0.9 widened, not the double 0.9: the spawn
// angles, and so every run's pixels, follow it to the last bit.
constexpr double spiralDivisor = double(0.9f);

void spawnSpiral(starField& field, int32_t timeCs) {
    for (int i = 0; i < 5; ++i) {
        double angle = double(timeCs) / spiralDivisor + 72.0 * i;
        // The arms start half a screen wide from the centre.
        field.stars.push_back(
            star::createStarBo(screenCentreX * cosDeg(angle), -screenCentreX * sinDeg(angle), 400, 3));
    }
}

void spawnBurst(starField& field) {
    for (int i = 0; i < 360; ++i) {
        field.stars.push_back(star::createStarBo(50 * cosDeg(i), -50 * sinDeg(i), 400, 1.5));
    }
}

}  // namespace

void starField::moveStars() {
    size_t kept = 0;
    for (star& s : stars) {
        if (s.moveStar() < starFinished) {
            stars[kept++] = s;
        }
    }
    stars.resize(kept);
}

int starField::doStarField() {
    // Moving every star before drawing any gives the same picture as one interleaved loop:
    // a star's square depends only on its own move, and the random draws keep list order.
    moveStars();
    for (const star& s : stars) {
        s.drawStar();
    }
    SetColor(255, 255, 255);
    return 0;
}

void spawnStars(StarFieldState& stars, int32_t timeCs) {
    switch (stars.starPattern) {
        case patternStream:
            if (stars.streamFrameCount < streamStarsPerRun) {
                stars.field.stars.push_back(star::createStar());
            }
            ++stars.streamFrameCount;
            break;
        case patternSpiral:
            spawnSpiral(stars.field, timeCs);
            break;
        case patternBurst:
            if (stars.starFrameCount % burstEveryFrames == 0) {
                spawnBurst(stars.field);
            }
            break;
        default:
            break;
    }
}

void starFieldStep(StarFieldState& stars, int32_t timeCs, bool timelineRunning) {
    if (timelineRunning) {
        stars.field.doStarField();
    }
    ++stars.starFrameCount;
    // A stopped field is never moved again, so stars spawned into it would only pile up for as
    // long as the last frame stays on screen.
    if (timelineRunning) {
        spawnStars(stars, timeCs);
    }
}
