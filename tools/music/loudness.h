// Loudness as broadcasters measure it: K-weighted, gated integrated loudness in LUFS and
// the true peak found between samples by 4x oversampling, in dBTP.
#pragma once

#include <span>

double integratedLoudness(std::span<const float> samples, int rate);
double truePeakDb(std::span<const float> samples);
