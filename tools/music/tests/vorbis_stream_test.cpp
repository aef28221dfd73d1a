// The encoder writes the stream the intro expects: mono 44.1 kHz Vorbis with nominal
// 96 kbit/s and unset bounds, the vendor string only, one logical stream, and exactly as many
// samples as were given, whatever the length; and the same samples give the same bytes.
#include "tools/music/vorbis_reader.h"
#include "tools/music/vorbis_writer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

std::vector<float> tone(size_t samples) {
    std::vector<float> x(samples);
    for (size_t i = 0; i < samples; ++i) x[i] = float(0.3 * std::sin(0.05 * double(i)));
    return x;
}

TEST(VorbisStream, HeadersAndPagesStateWhatTheIntroNeeds) {
    const auto bytes = encodeVorbis(tone(44100), 44100);
    const auto facts = readStreamFacts(bytes);
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->channels, 1);
    EXPECT_EQ(facts->rate, 44100);
    EXPECT_EQ(facts->bitrateNominal, 96000);
    EXPECT_EQ(facts->bitrateUpper, 0);
    EXPECT_EQ(facts->bitrateLower, 0);
    EXPECT_EQ(facts->shortBlock, 256);
    EXPECT_EQ(facts->longBlock, 2048);
    EXPECT_EQ(facts->userComments, 0);
    EXPECT_NE(facts->vendor.find("libVorbis"), std::string::npos);
    EXPECT_EQ(facts->logicalStreams, 1);
    EXPECT_TRUE(facts->lastPageEndsStream);
}

TEST(VorbisStream, ExactLengthForAnyCount) {
    // Around the block sizes and a chunk of submitted samples (4096).
    for (size_t n : {1u, 255u, 1024u, 4096u, 4097u, 44101u}) {
        const auto bytes = encodeVorbis(tone(n), 44100);
        const auto facts = readStreamFacts(bytes);
        ASSERT_TRUE(facts) << n;
        EXPECT_EQ(facts->lastGranule, int64_t(n)) << n;
        const auto decoded = decodeVorbis(bytes);
        ASSERT_TRUE(decoded) << n;
        EXPECT_EQ(decoded->size(), n);
    }
}

TEST(VorbisStream, SameSamplesSameBytesAndTheToneSurvives) {
    const auto a = encodeVorbis(tone(20000), 44100);
    const auto b = encodeVorbis(tone(20000), 44100);
    EXPECT_EQ(a, b);
    const auto decoded = decodeVorbis(a);
    ASSERT_TRUE(decoded);
    const auto original = tone(20000);
    double error = 0.0, signal = 0.0;
    for (size_t i = 0; i < original.size(); ++i) {
        error += std::pow((*decoded)[i] - original[i], 2.0);
        signal += std::pow(original[i], 2.0);
    }
    EXPECT_LT(error, 0.01 * signal);  // better than 20 dB signal to noise
}

TEST(VorbisStream, ReaderRefusesBrokenStreams) {
    const auto bytes = encodeVorbis(tone(10000), 44100);
    const std::vector<uint8_t> garbage(5000, 0x4f);
    EXPECT_FALSE(readStreamFacts(garbage));
    EXPECT_FALSE(decodeVorbis(garbage));
    // Cut inside the last page: the page walk must not read past the end.
    const std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 10);
    EXPECT_FALSE(readStreamFacts(cut));
}

}  // namespace
