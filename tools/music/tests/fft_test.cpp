// The FFT agrees with the textbook DFT.
#include "tools/music/fft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(Fft, MatchesTheDirectTransform) {
    for (size_t n : {1u, 2u, 8u, 64u}) {
        std::vector<std::complex<double>> x(n);
        for (size_t i = 0; i < n; ++i) x[i] = {std::sin(1.3 * double(i) + 0.2), std::cos(0.7 * double(i * i))};
        std::vector<std::complex<double>> direct(n);
        for (size_t k = 0; k < n; ++k)
            for (size_t i = 0; i < n; ++i)
                direct[k] += x[i] * std::polar(1.0, -2.0 * 3.14159265358979323846 * double(k * i) / double(n));
        fft(x);
        for (size_t k = 0; k < n; ++k) {
            EXPECT_NEAR(x[k].real(), direct[k].real(), 1e-9) << n << " bin " << k;
            EXPECT_NEAR(x[k].imag(), direct[k].imag(), 1e-9) << n << " bin " << k;
        }
    }
}

}  // namespace
