// The program's one window and its OpenGL context.
#pragma once

// Opens the centred, fixed-size window with an OpenGL 3.3 core context, or prints the reason
// on stderr and exits with code 1.
void openWindow(int width, int height);
// The window's size in pixels, which the back buffer is shown at: natively the size it was
// opened at; in a page the canvas's, which the page fits to the screen in device pixels.
void windowPixelSize(int& width, int& height);
void swapWindow();
