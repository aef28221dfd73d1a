// Cutting the font image into the glyph table. The cells pass through the back buffer so
// that the grab turns the magenta key transparent.
#include "text/glyph_table.h"

#include "assets/assets.h"

#include <string>

GlyphTable buildGlyphTable() { return buildGlyphTable(loadImageAsset(introAsset::font)); }

GlyphTable buildGlyphTable(const PixmapRef& font) {
    int fontWidth = PixmapWidth(font);
    GlyphTable table;
    Cls();
    // Characters outside the font keep a block of the cleared screen, drawn from its top-left
    // corner; the mask colour the logo left is red, so the block is opaque black.
    for (ImageRef& slot : table) {
        slot = CreateImage(glyphWidth, glyphHeight);
        GrabImage(slot, 0, 0);
    }
    SetBlend(BLEND_ALPHA);
    DrawPixmap(font, 0, 0);
    SetMaskColor(fontMaskColour.red, fontMaskColour.green, fontMaskColour.blue);
    for (int n = 0; n < int(fontMap.size()); ++n) {
        ImageRef& glyph = table[static_cast<unsigned char>(fontMap[n])];
        glyph = CreateImage(glyphWidth, glyphHeight);
        const fontCellCorner cell = fontCell(n, fontWidth);
        GrabImage(glyph, cell.x, cell.y);
        PixmapRef pixels = LockImage(glyph);
        UnlockImage(glyph);
        // Masked but not filtered: scaled up, a glyph shows sharp pixel blocks.
        glyph = ImageFromPixmap(pixels, IMAGE_MASKED);
        CenterImageHandle(glyph);
    }
    Cls();
    return table;
}
