// Ogg pages as libogg reads and seals them, for the decoder's tests: short streams cut from the
// start of our music, and damaged ones whose pages still carry valid checksums.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

using oggPageBytes = std::vector<uint8_t>;

// The stream's whole pages in order, each found and checked by libogg.
std::vector<oggPageBytes> oggPages(std::span<const uint8_t> stream);
int64_t pageGranule(const oggPageBytes& page);
// Gives the page the checksum of its bytes as they now are, so a reader takes the damage done
// to it for the stream's own content.
void sealPage(oggPageBytes& page);
std::vector<uint8_t> joinedPages(const std::vector<oggPageBytes>& pages);

// The embedded music's Ogg Vorbis stream, as built into the executable.
std::span<const uint8_t> embeddedMusic();
// The music's pages up to the first that reaches `samples` samples, that one closing the
// stream: a short, complete stream that decodes exactly like the start of the music.
std::vector<oggPageBytes> musicStartPages(int64_t samples);
