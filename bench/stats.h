// Small helpers the benchmarks share: order statistics of timings and a steady clock in
// milliseconds.
#pragma once

#include <vector>

// The value at fraction q (0..1) of the sorted samples, nearest rank; 0 for no samples.
double percentile(std::vector<double> samples, double q);
inline double median(const std::vector<double>& samples) { return percentile(samples, 0.5); }

// Milliseconds on the monotonic clock, which every process on the machine shares.
double nowMs();
// Milliseconds of processor time used so far by all threads of this process: unlike the
// wall clock, hardly moved by other programs competing for the cores.
double processCpuMs();
