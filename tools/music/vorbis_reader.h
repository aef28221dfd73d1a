// Reads back an Ogg Vorbis file from memory: the facts its headers and pages state, and the
// samples libvorbisfile decodes, so the checks look at what a player will play.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct oggStreamFacts {
    int channels = 0;
    long rate = 0;
    long bitrateUpper = 0, bitrateNominal = 0, bitrateLower = 0;
    int shortBlock = 0, longBlock = 0;
    std::string vendor;
    int userComments = 0;
    int pages = 0;
    int logicalStreams = 0;
    int64_t lastGranule = -1;
    bool lastPageEndsStream = false;
};

// Header and page facts; nullopt when the bytes are not a Vorbis stream.
std::optional<oggStreamFacts> readStreamFacts(std::span<const uint8_t> bytes);

// The first channel, decoded whole; nullopt when the bytes do not decode.
std::optional<std::vector<float>> decodeVorbis(std::span<const uint8_t> bytes);
