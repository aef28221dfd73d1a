// Cutting the font image into the glyph table. The cells pass through the back buffer so
// that the grab turns the magenta key transparent.
#include "text/glyph_table.h"

#include "assets/assets.h"

#include <algorithm>
#include <string>

GlyphTable buildGlyphTable() { return buildGlyphTable(loadImageAsset(introAsset::font)); }

GlyphTable buildGlyphTable(const PixmapRef& font) {
    int fontWidth = PixmapWidth(font);
    GlyphTable table;
    // Each grab is one read from the back buffer, and every read waits for the driver (in a
    // browser another process): the placeholder and the font are grabbed once each and cut
    // in memory.
    Cls();
    // Characters outside the font keep a block of the cleared screen, drawn from its top-left
    // corner; the mask colour the logo left is red, so the block is opaque black.
    ImageRef placeholder = CreateImage(glyphWidth, glyphHeight);
    GrabImage(placeholder, 0, 0);
    for (ImageRef& slot : table) slot = ImageFromPixmap(LockImage(placeholder, 0, true, false), IMAGE_DEFAULT_FLAGS);
    UnlockImage(placeholder);
    SetBlend(BLEND_ALPHA);
    DrawPixmap(font, 0, 0);
    SetMaskColor(fontMaskColour.red, fontMaskColour.green, fontMaskColour.blue);
    // Every cell lies within this box; where it reaches beyond the font image, the grab finds
    // the cleared screen, or black outside it.
    int cellsWidth = 0;
    int cellsHeight = 0;
    for (int n = 0; n < int(fontMap.size()); ++n) {
        const fontCellCorner cell = fontCell(n, fontWidth);
        cellsWidth = std::max(cellsWidth, cell.x + glyphWidth);
        cellsHeight = std::max(cellsHeight, cell.y + glyphHeight);
    }
    ImageRef cells = CreateImage(cellsWidth, cellsHeight);
    GrabImage(cells, 0, 0);
    const PixmapRef pixels = LockImage(cells, 0, true, false);
    for (int n = 0; n < int(fontMap.size()); ++n) {
        const fontCellCorner cell = fontCell(n, fontWidth);
        // Masked but not filtered: scaled up, a glyph shows sharp pixel blocks.
        ImageRef& glyph = table[static_cast<unsigned char>(fontMap[n])];
        glyph = ImageFromPixmap(CropPixmap(*pixels, cell.x, cell.y, glyphWidth, glyphHeight), IMAGE_MASKED);
        CenterImageHandle(glyph);
    }
    UnlockImage(cells);
    Cls();
    return table;
}
