// Decodes a whole Ogg Vorbis stream held in memory into 16-bit PCM. A long stream is cut into
// equal shares of samples, each decoded by its own libvorbisfile decoder that seeks to its share,
// so start-up waits for one share instead of the whole stream.
#include "platform/sound.h"
#include "platform/native/desktop_system.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <climits>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

// Below this many samples per decoder, opening and seeking one more decoder costs about as much
// as it saves.
constexpr int64_t minFramesPerDecoder = 1 << 16;

constexpr int bigEndianOutput = std::endian::native == std::endian::big ? 1 : 0;

struct MemoryStream {
    std::span<const uint8_t> bytes;
    size_t position = 0;
};

size_t readMemory(void* out, size_t size, size_t count, void* source) {
    auto& stream = *static_cast<MemoryStream*>(source);
    if (size == 0) return 0;
    size_t items = std::min(count, (stream.bytes.size() - stream.position) / size);
    if (items == 0) return 0;
    std::memcpy(out, stream.bytes.data() + stream.position, items * size);
    stream.position += items * size;
    return items;
}

// Seeks stay inside the bytes: a damaged stream may ask for any offset, even one whose sum
// with the base would overflow.
int seekMemory(void* source, ogg_int64_t offset, int whence) {
    auto& stream = *static_cast<MemoryStream*>(source);
    const int64_t size = static_cast<int64_t>(stream.bytes.size());
    int64_t base = 0;
    if (whence == SEEK_CUR) {
        base = static_cast<int64_t>(stream.position);
    } else if (whence == SEEK_END) {
        base = size;
    } else if (whence != SEEK_SET) {
        return -1;
    }
    const int64_t target = offset < -base ? 0 : offset > size - base ? size : base + offset;
    stream.position = static_cast<size_t>(target);
    return 0;
}

long tellMemory(void* source) {
    return static_cast<long>(static_cast<MemoryStream*>(source)->position);
}

int closeMemory(void*) {
    return 0;
}

const ov_callbacks memoryCallbacks = {readMemory, seekMemory, closeMemory, tellMemory};

// One libvorbisfile decoder over the bytes; it keeps the address of its stream, so it stays put.
struct Decoder {
    explicit Decoder(std::span<const uint8_t> bytes) : stream{bytes} {
        opened = ov_open_callbacks(&stream, &file, nullptr, 0, memoryCallbacks) == 0;
    }
    ~Decoder() {
        if (opened) ov_clear(&file);
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    MemoryStream stream;
    OggVorbis_File file{};
    bool opened = false;
};

// libvorbisfile makes the best of a damaged stream: it skips bytes between pages and pages
// that fail their checksum, plays pages in whatever order they come, and decodes a stream cut
// short at a page boundary. Decoders that seek to different places make different bests of
// it, so the samples would depend on the number of decoders. Only a whole stream is decoded:
// intact pages back to back from the first byte to the last, all of one logical stream and
// numbered from 0 without a gap, the first opening it and only the last closing it, with
// granule positions that never go back. libogg splits the pages and checks their checksums;
// a byte it has to skip, or a page cut short at the end, fails the stream.
bool wholeStream(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return false;
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
    std::memcpy(buffer, bytes.data(), bytes.size());
    ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));
    bool whole = true;
    size_t read = 0;
    long serial = 0;
    ogg_int64_t granule = 0;
    ogg_page page;
    for (long sequence = 0; whole && read < bytes.size(); ++sequence) {
        const long length = ogg_sync_pageseek(&sync, &page);
        if (length <= 0) break;
        const bool first = read == 0;
        read += static_cast<size_t>(length);
        const bool last = read == bytes.size();
        if (first) serial = ogg_page_serialno(&page);
        // -1: no packet ends on this page.
        const ogg_int64_t pageGranule = ogg_page_granulepos(&page);
        whole = ogg_page_version(&page) == 0 && (ogg_page_bos(&page) != 0) == first &&
                (ogg_page_eos(&page) != 0) == last && ogg_page_serialno(&page) == serial &&
                ogg_page_pageno(&page) == sequence && (pageGranule == -1 || pageGranule >= granule);
        if (pageGranule != -1) granule = pageGranule;
    }
    ogg_sync_clear(&sync);
    return whole && read == bytes.size();
}

// Decodes the samples from sample frame `first` on into `samples`. The decoder's own position
// must have advanced by exactly as many frames as were written: a lost page would otherwise
// shift everything after it, differently for every split.
bool decodeShare(Decoder& decoder, int64_t first, std::span<int16_t> samples, int channels) {
    if (ov_pcm_seek(&decoder.file, first) != 0) return false;
    const int64_t startPosition = ov_pcm_tell(&decoder.file);
    const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(channels);
    auto* out = reinterpret_cast<char*>(samples.data());
    size_t left = samples.size_bytes();
    while (left > 0) {
        int section = 0;
        const int length = static_cast<int>(std::min<size_t>(left, 4096 * frameBytes));
        const long got = ov_read(&decoder.file, out, length, bigEndianOutput, 2, 1, &section);
        if (got == OV_HOLE) continue;
        if (got <= 0) return false;
        out += got;
        left -= static_cast<size_t>(got);
    }
    return ov_pcm_tell(&decoder.file) - startPosition == static_cast<int64_t>(samples.size()) / channels;
}

}  // namespace

SoundRef DecodeVorbis(std::span<const uint8_t> bytes, int threads) {
    if (!wholeStream(bytes)) return nullptr;
    Decoder first(bytes);
    if (!first.opened || ov_streams(&first.file) != 1) return nullptr;
    vorbis_info* info = ov_info(&first.file, 0);
    const int64_t total = ov_pcm_total(&first.file, 0);
    // The header's rate is an unsigned 32-bit field; the sound keeps it as an int.
    if (info == nullptr || info->channels < 1 || info->rate < 1 || info->rate > INT_MAX || total < 0) return nullptr;
    // Every audio packet costs at least two bytes of the stream (a lacing value and a byte of
    // data) and yields at most half a long block, so a larger total is a damaged granule
    // position, not something worth allocating for.
    const int64_t longBlock = vorbis_info_blocksize(info, 1);
    if (longBlock <= 0 || total > static_cast<int64_t>(bytes.size()) / 2 * (longBlock / 2)) return nullptr;

    auto sound = std::make_shared<Sound>();
    sound->rate = static_cast<int>(info->rate);
    sound->channels = info->channels;
    const size_t sampleCount = static_cast<size_t>(total) * static_cast<size_t>(info->channels);
    sound->samples.reserve(sampleCount);
    preferHugePages(sound->samples.data(), sampleCount * sizeof(int16_t));
    sound->samples.resize(sampleCount);

    const int64_t shares = std::clamp<int64_t>(total / minFramesPerDecoder, 1, std::max(threads, 1));
    std::atomic<bool> failed = false;
    auto decode = [&](Decoder& decoder, int64_t share) {
        const int64_t begin = total * share / shares;
        const int64_t end = total * (share + 1) / shares;
        std::span<int16_t> samples(sound->samples.data() + begin * sound->channels,
                                   static_cast<size_t>((end - begin) * sound->channels));
        if (!decoder.opened || !decodeShare(decoder, begin, samples, sound->channels)) failed = true;
    };
    std::vector<std::thread> helpers;
    for (int64_t share = 1; share < shares; ++share) {
        helpers.emplace_back([&, share] {
            Decoder own(bytes);
            decode(own, share);
        });
    }
    decode(first, 0);
    for (auto& helper : helpers) helper.join();
    if (failed && shares > 1) {
        // Granule positions that disagree with the packets they close can send a seeking
        // decoder astray where one reading from the start gets through. A split decode that
        // fails is done again in one piece, so the samples never depend on the thread count.
        Decoder whole(bytes);
        failed = !whole.opened || !decodeShare(whole, 0, sound->samples, sound->channels);
    }
    if (failed) return nullptr;
    return sound;
}
