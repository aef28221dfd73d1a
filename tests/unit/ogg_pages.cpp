#include "tests/unit/ogg_pages.h"

#include "assets/assets.h"
#include "platform/blobs.h"

#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <cstring>

namespace {

// libogg's view of the page: the header with its lacing values, then the body. Its pointers
// are not const, though only sealing writes through them.
ogg_page viewOf(const oggPageBytes& page) {
    auto* bytes = const_cast<unsigned char*>(page.data());
    const long headerLength = 27 + page[26];
    return {bytes, headerLength, bytes + headerLength, long(page.size()) - headerLength};
}

}  // namespace

std::vector<oggPageBytes> oggPages(std::span<const uint8_t> stream) {
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, long(stream.size()));
    std::memcpy(buffer, stream.data(), stream.size());
    ogg_sync_wrote(&sync, long(stream.size()));
    std::vector<oggPageBytes> pages;
    ogg_page page;
    // 1 is a page, -1 bytes skipped on the way to the next one, 0 the end of the bytes.
    for (int found; (found = ogg_sync_pageout(&sync, &page)) != 0;) {
        if (found < 0) continue;
        oggPageBytes& bytes = pages.emplace_back(page.header, page.header + page.header_len);
        bytes.insert(bytes.end(), page.body, page.body + page.body_len);
    }
    ogg_sync_clear(&sync);
    return pages;
}

int64_t pageGranule(const oggPageBytes& page) {
    const ogg_page view = viewOf(page);
    return ogg_page_granulepos(&view);
}

void sealPage(oggPageBytes& page) {
    ogg_page view = viewOf(page);
    ogg_page_checksum_set(&view);
}

std::vector<uint8_t> joinedPages(const std::vector<oggPageBytes>& pages) {
    std::vector<uint8_t> stream;
    for (const oggPageBytes& page : pages) stream.insert(stream.end(), page.begin(), page.end());
    return stream;
}

std::span<const uint8_t> embeddedMusic() {
    registerAssets();
    std::vector<uint8_t> unused;
    std::span<const uint8_t> music;
    EXPECT_TRUE(OpenUrl(assetUrl(introAsset::music), unused, music));
    return music;
}

std::vector<oggPageBytes> musicStartPages(int64_t samples) {
    std::vector<oggPageBytes> pages;
    for (oggPageBytes& page : oggPages(embeddedMusic())) {
        pages.push_back(std::move(page));
        if (pageGranule(pages.back()) < samples) continue;
        pages.back()[5] |= 4;  // the last page of its stream
        sealPage(pages.back());
        return pages;
    }
    ADD_FAILURE() << "the music is shorter than " << samples << " samples";
    return pages;
}
