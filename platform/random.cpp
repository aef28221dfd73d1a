// The random source: Park-Miller minimal standard from a fixed state, so every run draws the
// same sequence and a run on the fixed clock repeats frame for frame.
#include "platform/system.h"

#include <algorithm>
#include <cmath>

namespace {

uint32_t randomState = 4660;

uint32_t step() {
    randomState = uint32_t(uint64_t(randomState) * 48271 % 2147483647);
    return randomState;
}

}  // namespace

double RandomRange(double lo, double hi) {
    // One real takes two steps: the first gives the high bits, the second a few low ones.
    double high = double(step() & 0x1FFFFFFC);
    double low = double(step() & 0x1FFFFFF8) / 134217728.0;  // 2^27
    double r = (high + low) / 536870912.0;                     // 2^29
    return std::min(lo, hi) + r * std::fabs(hi - lo);
}

uint32_t RandomState() { return randomState; }
void SetRandomState(uint32_t state) { randomState = state; }
