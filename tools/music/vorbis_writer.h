// Encodes mono samples into one Ogg Vorbis stream held in memory. The stream serial is fixed
// and the comment header carries only the encoder's vendor string, so the same samples always
// give the same bytes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

constexpr int oggSerialNumber = 0x54697672;
constexpr long nominalBitrate = 96000;

std::vector<uint8_t> encodeVorbis(std::span<const float> samples, int rate);
