// In-place radix-2 FFT, for the spectral checks on the finished music.
#pragma once

#include <complex>
#include <span>

// data.size() must be a power of two. Forward transform, no scaling.
void fft(std::span<std::complex<double>> data);
