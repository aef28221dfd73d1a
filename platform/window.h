// The program's one window and its OpenGL context.
#pragma once

// Opens the centred, fixed-size window with an OpenGL 3.3 core context, or prints the reason
// on stderr and exits with code 1.
void openWindow(int width, int height);
void swapWindow();
