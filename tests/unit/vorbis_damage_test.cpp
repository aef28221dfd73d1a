// Damaged Ogg Vorbis streams, each built from the start of our music with every page still
// carrying a valid checksum. Pages out of order, a header page again in the middle, a granule
// position going back or too far, bytes between pages or a stream opened or closed in its
// middle used to give samples, or no sound, depending on the number of decoders. Whatever that
// number, each must now give the same answer: refused, or for a granule position that only
// disagrees with its packets, the samples of a single decoder. A sample rate beyond what the
// sound can hold must be refused rather than wrap.
#include "platform/sound.h"
#include "tests/unit/ogg_pages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using page = oggPageBytes;

uint32_t field32(const page& bytes, size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 | uint32_t(bytes[at + 3]) << 24;
}

void setField32(page& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(value >> 8 * i);
}

// Long enough for four decoders to get a share each.
std::vector<page> musicPages() { return musicStartPages(300000); }

// The pages back to back, each sealed as its bytes now are (the stray bytes put between two
// pages too, as if they were one).
std::vector<uint8_t> joined(std::vector<page>& pages) {
    for (page& bytes : pages) {
        if (bytes.size() >= 27) sealPage(bytes);
    }
    return joinedPages(pages);
}

constexpr size_t middle = 8;  // an audio page halfway through the stream

struct damage {
    const char* name;
    void (*apply)(std::vector<page>&);
    bool decodes = false;
};

const damage damages[] = {
    {"untouched", [](std::vector<page>&) {}, true},
    {"first_audio_page_granule_21_samples_late",
     [](std::vector<page>& pages) { setField32(pages[2], 6, field32(pages[2], 6) + 21); }, true},
    {"two_pages_swapped", [](std::vector<page>& pages) { std::swap(pages[middle], pages[middle + 1]); }},
    {"two_pages_swapped_and_renumbered",
     [](std::vector<page>& pages) {
         std::swap(pages[middle], pages[middle + 1]);
         const uint32_t sequence = field32(pages[middle], 18);
         setField32(pages[middle], 18, field32(pages[middle + 1], 18));
         setField32(pages[middle + 1], 18, sequence);
     }},
    {"setup_header_page_again", [](std::vector<page>& pages) { pages.insert(pages.begin() + middle, pages[1]); }},
    {"granule_position_going_back",
     [](std::vector<page>& pages) {
         setField32(pages[middle], 6, field32(pages[middle - 2], 6));
         setField32(pages[middle], 10, field32(pages[middle - 2], 10));
     }},
    {"bytes_between_pages", [](std::vector<page>& pages) { pages.insert(pages.begin() + middle, page(100, 0)); }},
    {"page_numbered_out_of_sequence",
     [](std::vector<page>& pages) { setField32(pages[middle], 18, field32(pages[middle], 18) + 5); }},
    {"middle_page_opens_the_stream", [](std::vector<page>& pages) { pages[middle][5] |= 2; }},
    {"middle_page_closes_the_stream", [](std::vector<page>& pages) { pages[middle][5] |= 4; }},
};

void PrintTo(const damage& d, std::ostream* out) {
    *out << d.name;
}

class DamagedStream : public testing::TestWithParam<damage> {};

INSTANTIATE_TEST_SUITE_P(Sound, DamagedStream, testing::ValuesIn(damages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(DamagedStream, GivesTheSameAnswerWhateverTheNumberOfDecoders) {
    std::vector<page> pages = musicPages();
    GetParam().apply(pages);
    const std::vector<uint8_t> stored = joined(pages);
    // Held in a buffer of exactly its size, so a read past the end shows under the sanitizer.
    const auto bytes = std::make_unique<uint8_t[]>(stored.size());
    std::copy(stored.begin(), stored.end(), bytes.get());
    const SoundRef single = DecodeVorbis({bytes.get(), stored.size()}, 1);
    ASSERT_EQ(single != nullptr, GetParam().decodes);
    for (int threads : {2, 3, 4}) {
        const SoundRef split = DecodeVorbis({bytes.get(), stored.size()}, threads);
        if (!single) {
            EXPECT_EQ(split, nullptr) << threads << " decoders";
        } else {
            ASSERT_TRUE(split) << threads << " decoders";
            EXPECT_TRUE(split->samples == single->samples) << threads << " decoders";
        }
    }
}

TEST(DecodeVorbis, KeepsOnlySampleRatesThatFitTheSound) {
    // The rate is the 32-bit field 12 bytes into the identification packet, which follows the
    // first page's 27-byte header and its single lacing value.
    constexpr size_t rateField = 27 + 1 + 12;
    const struct {
        uint32_t rate;
        bool decodes;
    } cases[] = {{44100, true}, {2147483647, true}, {2147483648u, false}, {4294967295u, false}};
    for (const auto& c : cases) {
        std::vector<page> pages = musicPages();
        setField32(pages[0], rateField, c.rate);
        const SoundRef sound = DecodeVorbis(joined(pages), 1);
        ASSERT_EQ(sound != nullptr, c.decodes) << c.rate;
        if (sound) {
            EXPECT_EQ(uint32_t(sound->rate), c.rate);
        }
    }
}

}  // namespace
