// Atlas textures shared by every image and the built-in font, so that a frame of many
// images needs no texture change. Pages come in two kinds, sampled nearest or linearly;
// each page starts with a small white block that untextured rectangles sample, so a
// rectangle joins the batch of whatever page is in use. Places are handed out on shelves and
// never given back: the intro uploads its images once.
#pragma once

#include "platform/drawing/gl_api.h"
#include "platform/pixmap.h"

#include <memory>

struct AtlasSlot {
    int page = 0;
    int x = 0;  // top-left of the pixels inside the page; a one-pixel border repeats the edges
    int y = 0;
    int width = 0;
    int height = 0;
    // Set when the image's pixels may have changed since the upload.
    bool stale = false;
    // Sampled nearest and every pixel fully opaque or fully transparent: drawn at full alpha
    // it leaves each pixel under it either whole or replaced, blended or not.
    bool opaqueOrClear = false;
};

std::shared_ptr<AtlasSlot> placeInAtlas(const Pixmap& pixmap, bool filtered);
void uploadToAtlas(AtlasSlot& slot, const Pixmap& pixmap);

GLuint atlasTexture(int page);
// The first nearest-sampled page, created on demand.
int defaultAtlasPage();
bool atlasFiltered(int page);
// A texel, in either direction, inside every page's white block.
int atlasWhiteTexel();

// The built-in font's glyph for a code of 32..127, white where the bit is set and
// transparent elsewhere.
const AtlasSlot& builtinGlyphSlot(int code);
