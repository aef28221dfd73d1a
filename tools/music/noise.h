// Seeded white noise (xorshift32): every render of the piece draws the same sequence.
#pragma once

#include <cstdint>

class noiseSource {
public:
    explicit noiseSource(uint32_t seed) : state(seed ? seed : 1u) {}

    // Uniform in [-1, 1).
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return double(state) * (2.0 / 4294967296.0) - 1.0;
    }

    // Uniform in [0, 1).
    double unit() { return 0.5 * (next() + 1.0); }

private:
    uint32_t state;
};
