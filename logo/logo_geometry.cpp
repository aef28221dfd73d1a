#include "logo/logo_geometry.h"

#include "platform/degrees.h"
#include "stage/cues.h"
#include "stage/screen.h"

#include <algorithm>
#include <cmath>

int32_t logoX(int32_t logoWidth) { return screenCentreX - logoWidth / 2; }
int32_t logoY(int32_t logoHeight) { return screenCentreY - logoHeight / 2 - 10; }

double swayWave(int64_t rowTime) {
    // The divisors are single-precision constants; the division itself is done in double.
    double t = rowTime;
    return sinDeg(t / double(1.9f)) + cosDeg(t / double(1.2f));
}

namespace {

// The share of the way from `from` to `to` that `rowTime` has gone, for a phase that fades
// in or out linearly between two cues.
double shareOfWay(int64_t rowTime, int32_t from, int32_t to) { return (rowTime - from) / double(to - from); }

}  // namespace

double swayWeight(int64_t rowTime) {
    if (rowTime < logoSwayStartCs) return 0;
    if (rowTime < logoSwayFullCs) return shareOfWay(rowTime, logoSwayStartCs, logoSwayFullCs);
    if (rowTime > logoUnfoldStartCs) return std::max(0.0, 1 - shareOfWay(rowTime, logoUnfoldStartCs, logoRestCs));
    return 1;
}

double foldWeight(int64_t rowTime) {
    if (rowTime < logoFoldStartCs || rowTime > logoRestCs) return 0;
    if (rowTime < logoFoldFullCs) return shareOfWay(rowTime, logoFoldStartCs, logoFoldFullCs);
    if (rowTime > logoUnfoldStartCs) return 1 - shareOfWay(rowTime, logoUnfoldStartCs, logoRestCs);
    return 1;
}

LogoStrip logoStrip(int32_t timeCs, int32_t row, int32_t logoWidth, int32_t logoHeight) {
    // In 64 bits: after months on the final frame timeCs nears its 32-bit limit.
    int64_t t = int64_t(timeCs) + row;
    double top = foldWeight(t);
    double bottom = foldWeight(t + 1);
    double y = logoY(logoHeight);
    // Folded, the strip's edges sit on a drum of radius 100 about the resting top line.
    auto y0 = int32_t(y + row * (1 - top) + 100 * cosDeg(t + 180) * top);
    auto y1 = int32_t(y + (row + 1) * (1 - bottom) + 100 * cosDeg(t + 181) * bottom);
    auto x = float(logoX(logoWidth) + 100 * swayWeight(t) * swayWave(t));
    return {x, y0, y1};
}
