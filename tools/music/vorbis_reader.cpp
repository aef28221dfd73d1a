// The page walk reads the Ogg framing directly (27-byte header, segment table) and never
// reads past the buffer; the identification and comment headers are left to libvorbisfile.
#include "tools/music/vorbis_reader.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <set>

namespace {

struct memoryFile {
    std::span<const uint8_t> bytes;
    size_t position = 0;
};

size_t readMemory(void* destination, size_t size, size_t count, void* source) {
    auto& file = *static_cast<memoryFile*>(source);
    const size_t wanted = size * count;
    const size_t n = std::min(wanted, file.bytes.size() - file.position);
    std::memcpy(destination, file.bytes.data() + file.position, n);
    file.position += n;
    return size ? n / size : 0;
}

int seekMemory(void* source, ogg_int64_t offset, int whence) {
    auto& file = *static_cast<memoryFile*>(source);
    const ogg_int64_t base = whence == SEEK_SET ? 0
                             : whence == SEEK_CUR ? ogg_int64_t(file.position)
                                                  : ogg_int64_t(file.bytes.size());
    const ogg_int64_t target = base + offset;
    if (target < 0 || target > ogg_int64_t(file.bytes.size())) return -1;
    file.position = size_t(target);
    return 0;
}

long tellMemory(void* source) { return long(static_cast<memoryFile*>(source)->position); }

constexpr ov_callbacks memoryCallbacks{readMemory, seekMemory, nullptr, tellMemory};

uint64_t littleEndian(const uint8_t* p, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

}  // namespace

std::optional<oggStreamFacts> readStreamFacts(std::span<const uint8_t> bytes) {
    memoryFile file{bytes};
    OggVorbis_File vf;
    if (ov_open_callbacks(&file, &vf, nullptr, 0, memoryCallbacks) != 0) return std::nullopt;
    oggStreamFacts facts;
    const vorbis_info* info = ov_info(&vf, -1);
    facts.channels = info->channels;
    facts.rate = info->rate;
    facts.bitrateUpper = info->bitrate_upper;
    facts.bitrateNominal = info->bitrate_nominal;
    facts.bitrateLower = info->bitrate_lower;
    const vorbis_comment* comment = ov_comment(&vf, -1);
    facts.vendor = comment->vendor ? comment->vendor : "";
    facts.userComments = comment->comments;
    ov_clear(&vf);

    std::set<uint32_t> serials;
    size_t at = 0;
    while (at + 27 <= bytes.size() && std::memcmp(bytes.data() + at, "OggS", 4) == 0) {
        const uint8_t* header = bytes.data() + at;
        const size_t segments = header[26];
        if (at + 27 + segments > bytes.size()) return std::nullopt;
        size_t body = 0;
        for (size_t s = 0; s < segments; ++s) body += header[27 + s];
        if (at + 27 + segments + body > bytes.size()) return std::nullopt;
        if (facts.pages == 0 && body >= 30) {
            // Block sizes sit in the last-but-one byte of the identification packet.
            const uint8_t sizes = header[27 + segments + 28];
            facts.shortBlock = 1 << (sizes & 15);
            facts.longBlock = 1 << (sizes >> 4);
        }
        ++facts.pages;
        serials.insert(uint32_t(littleEndian(header + 14, 4)));
        facts.lastGranule = int64_t(littleEndian(header + 6, 8));
        facts.lastPageEndsStream = (header[5] & 4) != 0;
        at += 27 + segments + body;
    }
    if (at != bytes.size()) return std::nullopt;
    facts.logicalStreams = int(serials.size());
    return facts;
}

std::optional<std::vector<float>> decodeVorbis(std::span<const uint8_t> bytes) {
    memoryFile file{bytes};
    OggVorbis_File vf;
    if (ov_open_callbacks(&file, &vf, nullptr, 0, memoryCallbacks) != 0) return std::nullopt;
    std::vector<float> out;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n == 0) break;
        if (n < 0) {
            ov_clear(&vf);
            return std::nullopt;
        }
        out.insert(out.end(), pcm[0], pcm[0] + n);
    }
    ov_clear(&vf);
    return out;
}
