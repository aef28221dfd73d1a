// Shelf packing of images into atlas pages.
#include "platform/drawing/atlas.h"

#include "platform/builtin_font.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr int pageSize = 1024;
constexpr int whiteSize = 4;

struct atlasPage {
    GLuint texture = 0;
    int size = 0;
    bool filtered = false;
    int shelfX = 0;
    int shelfY = 0;
    int shelfHeight = 0;
};

std::vector<atlasPage> pages;
std::array<std::shared_ptr<AtlasSlot>, builtinFontLast - builtinFontFirst + 1> glyphSlots;

int createPage(bool filtered, int size) {
    atlasPage page;
    page.size = size;
    page.filtered = filtered;
    GLint filter = filtered ? GL_LINEAR : GL_NEAREST;
    glGenTextures(1, &page.texture);
    glBindTexture(GL_TEXTURE_2D, page.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    std::vector<uint8_t> white(whiteSize * whiteSize * 4, 255);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, whiteSize, whiteSize, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    page.shelfX = whiteSize;
    page.shelfHeight = whiteSize;
    pages.push_back(page);
    return int(pages.size()) - 1;
}

// Finds room for a cell of the given size on the newest page of the kind, opening a new
// page when it is full; a cell larger than a page gets a page of its own size.
std::shared_ptr<AtlasSlot> reserve(int cellWidth, int cellHeight, bool filtered) {
    int index = -1;
    for (int i = int(pages.size()) - 1; i >= 0; --i) {
        if (pages[size_t(i)].filtered == filtered) {
            index = i;
            break;
        }
    }
    auto fits = [&](const atlasPage& page) {
        bool onShelf = page.shelfX + cellWidth <= page.size && page.shelfY + cellHeight <= page.size;
        bool onNewShelf = cellWidth <= page.size && page.shelfY + page.shelfHeight + cellHeight <= page.size;
        return onShelf || onNewShelf;
    };
    if (index < 0 || !fits(pages[size_t(index)])) {
        index = createPage(filtered, std::max(pageSize, std::max(cellWidth, cellHeight + whiteSize)));
    }
    atlasPage& page = pages[size_t(index)];
    if (page.shelfX + cellWidth > page.size) {
        page.shelfY += page.shelfHeight;
        page.shelfX = 0;
        page.shelfHeight = 0;
    }
    auto slot = std::make_shared<AtlasSlot>();
    slot->page = index;
    slot->x = page.shelfX + 1;
    slot->y = page.shelfY + 1;
    page.shelfX += cellWidth;
    page.shelfHeight = std::max(page.shelfHeight, cellHeight);
    return slot;
}

}  // namespace

std::shared_ptr<AtlasSlot> placeInAtlas(const Pixmap& pixmap, bool filtered) {
    auto slot = reserve(pixmap.width + 2, pixmap.height + 2, filtered);
    slot->width = pixmap.width;
    slot->height = pixmap.height;
    uploadToAtlas(*slot, pixmap);
    return slot;
}

void uploadToAtlas(AtlasSlot& slot, const Pixmap& pixmap) {
    // The border repeats the edge pixels so that linear filtering and rounding at the edges
    // never pull in a neighbour's pixels.
    int width = slot.width + 2;
    int height = slot.height + 2;
    std::vector<uint8_t> cell(size_t(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        int sourceY = std::clamp(y - 1, 0, slot.height - 1);
        for (int x = 0; x < width; ++x) {
            int sourceX = std::clamp(x - 1, 0, slot.width - 1);
            std::copy_n(pixmap.at(sourceX, sourceY), 4, &cell[(size_t(y) * width + x) * 4]);
        }
    }
    bool opaqueOrClear = !pages[size_t(slot.page)].filtered;
    for (size_t i = 3; opaqueOrClear && i < pixmap.pixels.size(); i += 4) {
        opaqueOrClear = pixmap.pixels[i] == 0 || pixmap.pixels[i] == 255;
    }
    slot.opaqueOrClear = opaqueOrClear;
    glBindTexture(GL_TEXTURE_2D, pages[size_t(slot.page)].texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, slot.x - 1, slot.y - 1, width, height, GL_RGBA, GL_UNSIGNED_BYTE, cell.data());
}

GLuint atlasTexture(int page) { return pages[size_t(page)].texture; }

int defaultAtlasPage() {
    for (size_t i = 0; i < pages.size(); ++i) {
        if (!pages[i].filtered) return int(i);
    }
    return createPage(false, pageSize);
}

bool atlasFiltered(int page) { return pages[size_t(page)].filtered; }

int atlasWhiteTexel() { return whiteSize / 2; }

const AtlasSlot& builtinGlyphSlot(int code) {
    auto& slot = glyphSlots[size_t(code - builtinFontFirst)];
    if (!slot) {
        Pixmap glyph(builtinFontWidth, builtinFontHeight);
        const uint8_t* rows = builtinFontGlyph(code);
        for (int y = 0; y < builtinFontHeight; ++y) {
            for (int x = 0; x < builtinFontWidth; ++x) {
                bool set = (rows[y] >> (7 - x)) & 1;
                uint8_t* pixel = glyph.at(x, y);
                pixel[0] = pixel[1] = pixel[2] = 255;
                pixel[3] = set ? 255 : 0;
            }
        }
        slot = placeInAtlas(glyph, false);
    }
    return *slot;
}
