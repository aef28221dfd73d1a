// The back buffer everything is drawn into: an RGBA8 framebuffer object stored top row
// first, so that row y of its memory is screen line y and reads give exact colours whatever
// the window's own pixel format. Flip shows it on the window (window.h).
#pragma once

#include "platform/pixmap.h"

#include <cstdint>

void createBackBuffer(int width, int height);
int backBufferWidth();
int backBufferHeight();
void clearBackBuffer();
// A pixel as the back buffer stores it, read as one little-endian word.
uint32_t backBufferWord(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
// The pixel a clear leaves.
uint32_t clearedBackBufferWord();
// Copies the rectangle at (x, y) of the pixmap's size into `into`; pixels outside the
// back buffer read as opaque black. Every pixel comes out opaque: the picture on screen has
// no transparency, whatever alpha the buffer holds.
void readBackBuffer(int x, int y, Pixmap& into);
void writeBackBuffer(const Pixmap& pixmap, int x, int y);
// Replaces every pixel, top row first, with words as the buffer stores them: the driver
// copies them as they stand.
void writeWholeBackBuffer(const uint32_t* pixels);
// Shows the back buffer on the window, at the window's size (picture_scaling.h).
void presentBackBuffer();
// Shows what the last present showed again, at the window's size now (a page's canvas resized
// between frames); nothing before the first present.
void showBackBufferAgain();
// Off, every draw still runs and leaves the state it leaves, but no pixel changes: the
// rasteriser is spared the frames nobody sees or reads back. Uploads of whole pixmaps still
// land.
void setPixelsDrawn(bool drawn);
