// What the checks found in an encoded piece, and whether it may ship: the stream's
// properties, loudness, peaks, DC, clicks, holes of silence and onsets at every cue.
#pragma once

#include "tools/music/vorbis_reader.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct musicReport {
    oggStreamFacts stream;
    int64_t decodedSamples = 0;
    double loudnessLufs = 0.0, truePeakDb = 0.0, dcOffset = 0.0;
    long clippedSamples = 0;
    std::vector<long> clicks;
    std::vector<double> silences;  // start times of silent stretches
    std::vector<double> cueOnsetErrorsMs;
    std::vector<std::string> failures;
};

musicReport inspectMusic(std::span<const uint8_t> oggBytes);
void printReport(const musicReport& report);
