#include "logo/logo_geometry.h"

#include "app/screen.h"
#include "platform/degrees.h"

#include <algorithm>
#include <cmath>

int32_t logoX(int32_t logoWidth) { return screenCentreX - logoWidth / 2; }
int32_t logoY(int32_t logoHeight) { return screenCentreY - logoHeight / 2 - 10; }

double swayWave(int64_t rowTime) {
    // The divisors are single-precision constants; the division itself is done in double.
    double t = rowTime;
    return sinDeg(t / double(1.9f)) + cosDeg(t / double(1.2f));
}

double swayWeight(int64_t rowTime) {
    if (rowTime < 850) return 0;
    if (rowTime < 1050) return (rowTime - 850) / 200.0;
    if (rowTime > 22900) return std::max(0.0, 1 - (rowTime - 22900) / 100.0);
    return 1;
}

double foldWeight(int64_t rowTime) {
    if (rowTime < 6300 || rowTime > 23000) return 0;
    if (rowTime < 6600) return (rowTime - 6300) / 300.0;
    if (rowTime > 22900) return 1 - (rowTime - 22900) / 100.0;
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
