// How an axis-aligned square of whole pixels (DrawRect's unturned rectangle of equal sides:
// the star field draws thousands a frame) reaches the back buffer most cheaply and still
// exactly: a software rasteriser spends far more on each small primitive than on its pixels.
//
// Under the hood, in order of preference: not at all when it lies wholly off the screen;
// painted in memory while the frame has had nothing but such squares since its clear
// (square_canvas.h); as one point, one vertex instead of a quad's four, when the driver draws
// points of that size exactly and the point's centre lies inside the viewport (OpenGL drops a
// point whose centre lies outside it, viewport.h); else as a quad. Points and quads cover the
// same pixels: those whose centres the square covers (pixel_grid.h).
#pragma once

enum class squareAs { nothing, painted, point, quad };

// Asks the driver which point sizes it draws exactly; the viewport must be set.
void createSquareRouting();
// The square `size` pixels wide with its top-left corner at (x, y), given whether it
// `replaces` the pixels under it (or would mix with them).
squareAs howToDrawSquare(float size, float x, float y, bool replaces);
