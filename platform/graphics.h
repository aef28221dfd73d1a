// The 2D drawing layer: one fixed-size window with a double-buffered OpenGL context and a
// global drawing state (colour, alpha, blend, scale, rotation, mask colour) that every draw
// reads. Draws are recorded as transformed quads (the logo's rows one pixel tall as spans of
// screen lines) into one vertex batch; the batch reaches OpenGL only when the texture, blend
// mode or kind of primitive changes, when the back buffer is read, and at Flip, so a whole
// intro frame costs a handful of draw calls.
// Squares drawn first after a clear are painted into a copy of the frame in memory instead,
// which replaces the clear. The layer's inside is in drawing/, shared by both targets.
//
// Coordinates are pixels, origin top-left, y down. Angles are degrees; a positive rotation
// turns clockwise on screen.
#pragma once

#include "platform/pixmap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

constexpr int BLEND_MASK = 1;   // alpha below 0.5 is discarded, the rest replaces
constexpr int BLEND_ALPHA = 3;  // src * a + dst * (1 - a)

constexpr int IMAGE_MASKED = 1;    // grabs turn the mask colour transparent
constexpr int IMAGE_FILTERED = 2;  // sampled linearly; otherwise nearest
constexpr int IMAGE_DEFAULT_FLAGS = IMAGE_MASKED | IMAGE_FILTERED;

struct AtlasSlot;

// An image is one or more frames of equal size with a handle: the point of the image that
// DrawImage puts at (x, y) and about which scale and rotation act.
struct Image {
    int width = 0;
    int height = 0;
    int flags = IMAGE_DEFAULT_FLAGS;
    float handleX = 0;
    float handleY = 0;
    std::vector<PixmapRef> frames;
    // Where each frame lives in the atlas once it has been drawn; filled lazily so images
    // that are only grabbed and locked never take atlas space.
    std::vector<std::shared_ptr<AtlasSlot>> slots;
};
using ImageRef = std::shared_ptr<Image>;

// Opens the centred, fixed-size window (depth 0 only) and starts the frame timer. When no
// window or OpenGL 3.3 context can be had, prints one line naming the reason to stderr and
// exits the process with code 1.
void OpenGraphics(int width, int height, int depth = 0, int hertz = 60, int flags = 0);

// The warm-ups of the kinds of drawing the frames use: quads, pixel rows, and the pass that
// shows the picture on the window. Each compiles what its kind draws with; quads and rows are
// also drawn once into the back buffer, which is cleared again, so that the driver's
// compiling for their first draws (some tens of milliseconds) is done before the first frame. The intro runs them while
// its music is still decoding, each a step of start-up of its own: in a browser each is a
// wait for the graphics process.
std::vector<std::function<void()>> DrawingWarmUps();

void Cls();
// Presents the back buffer without vertical sync: paced by the frame timer with sync -1, at
// once with sync 0.
void Flip(int sync = -1);

void SetColor(int red, int green, int blue);
void SetAlpha(float alpha);
void SetBlend(int blend);
void SetScale(float scaleX, float scaleY);
void SetRotation(float degrees);
void SetMaskColor(int red, int green, int blue);
// Drawing that is not the intro's own (the web page's start screen, between start-up and the
// first frame) sets the state aside first and puts it back after, so that the intro finds the
// state it left. One state is kept: a second save replaces the first.
void SaveDrawingState();
void RestoreDrawingState();

ImageRef CreateImage(int width, int height, int frames = 1, int flags = -1);
// Copies the back buffer's width x height rectangle at (x, y) into the frame, whatever the
// drawing state; a masked image gets alpha 0 where the pixel equals the mask colour.
void GrabImage(const ImageRef& image, int x, int y, int frame = 0);
PixmapRef LockImage(const ImageRef& image, int frame = 0, bool read = true, bool write = true);
void UnlockImage(const ImageRef& image, int frame = 0);
ImageRef ImageFromPixmap(const PixmapRef& pixmap, int flags);
void CenterImageHandle(const ImageRef& image);

void DrawImage(const ImageRef& image, float x, float y, int frame = 0);
void DrawRect(float x, float y, float width, float height);
// The built-in 8 x 16 font, codes 32..127; other codes are skipped without advancing.
void DrawText(std::string_view text, float x, float y);

// Copies pixels to and from the back buffer exactly, whatever the drawing state.
void DrawPixmap(const PixmapRef& pixmap, int x, int y);
PixmapRef GrabPixmap(int x, int y, int width, int height);

// Draw calls made by the most recent Flip's frame; for tests and benchmarks.
int DrawCallsLastFrame();
// Draw calls made so far in the frame under way.
int DrawCallsThisFrame();
// With batching off every primitive is its own draw call; only the benchmark that shows what
// batching saves turns it off.
void SetBatching(bool on);
// The OpenGL driver's name for its renderer, such as "softpipe": for the tests and benchmarks
// that must know which rasteriser drew.
std::string RendererName();
