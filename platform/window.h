// The program's one window and its OpenGL context.
#pragma once

// Opens the centred, fixed-size window with an OpenGL 3.3 core context, or prints the reason
// on stderr and exits with code 1.
void openWindow(int width, int height);
// Puts the finished back buffer on the window: its colour texture, width x height, stored top
// row first, with its framebuffer object bound. Natively a copy turned upright; in a page the
// picture scaled to fill the canvas (platform/web/picture_scaling.cpp).
void showBackBuffer(unsigned texture, int width, int height);
void swapWindow();
