// OpenGL as the drawing layer sees it, and the little that differs between its two targets:
// desktop OpenGL 3.3 core through libepoxy natively, WebGL 2 (OpenGL ES 3.0) in a browser.
// Everything else the drawing code uses means the same on both.
#pragma once

#ifdef __EMSCRIPTEN__

#include <GLES3/gl3.h>

constexpr char shaderPreamble[] = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
// WebGL reads and writes its buffers in RGBA order only.
constexpr GLenum backBufferPixelOrder = GL_RGBA;
// A browser's software WebGL (SwiftShader) draws the picture onto the canvas at the same size
// faster than it blits it (bench/README.md), so the scaling pass shows it at every size.
constexpr bool blitPictureAtSameSize = false;

#else

#include <epoxy/gl.h>

constexpr char shaderPreamble[] = "#version 330 core\n";
// Mesa keeps a buffer in BGRA order in the window's own pixel layout and presents it with a
// copy instead of a shading pass over every pixel.
constexpr GLenum backBufferPixelOrder = GL_BGRA;
// The window always has the picture's size; a blit turns it upright without any shading.
constexpr bool blitPictureAtSameSize = true;

#endif
