// libFuzzer target: DecodeVorbis on arbitrary bytes. One, two and three decoders must all
// refuse a stream or all give the same samples, in whole sample frames at a positive rate.
// Mutated pages get their checksums set again, so that damage reaches the Vorbis packets
// instead of being refused at once for a page whose checksum does not match.
#include "platform/sound.h"

#include <ogg/ogg.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

constexpr size_t pageHeaderSize = 27;

// Walks the pages from the start and gives every whole one the checksum of its bytes.
void setPageChecksums(uint8_t* data, size_t size) {
    size_t at = 0;
    while (at + pageHeaderSize <= size && std::memcmp(data + at, "OggS", 4) == 0) {
        const size_t segments = data[at + 26];
        if (at + pageHeaderSize + segments > size) return;
        size_t length = pageHeaderSize + segments;
        for (size_t i = 0; i < segments; ++i) length += data[at + pageHeaderSize + i];
        if (at + length > size) return;
        const long headerLength = long(pageHeaderSize + segments);
        ogg_page page{data + at, headerLength, data + at + headerLength, long(length) - headerLength};
        ogg_page_checksum_set(&page);
        at += length;
    }
}

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned) {
    size = LLVMFuzzerMutate(data, size, maxSize);
    setPageChecksums(data, size);
    return size;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const SoundRef sound = DecodeVorbis({data, size}, 1);
    if (sound) {
        check(sound->channels >= 1 && sound->rate >= 1);
        check(sound->samples.size() % size_t(sound->channels) == 0);
    }
    for (int threads : {2, 3}) {
        const SoundRef split = DecodeVorbis({data, size}, threads);
        check((split == nullptr) == (sound == nullptr));
        if (split) check(split->channels == sound->channels && split->rate == sound->rate && split->samples == sound->samples);
    }
    return 0;
}
