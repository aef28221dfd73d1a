// OpenGL as the drawing layer sees it, and the little that differs between its two targets:
// desktop OpenGL 3.3 core through libepoxy natively, WebGL 2 (OpenGL ES 3.0) in a browser.
// Everything else the drawing code uses means the same on both.
#pragma once

#ifdef __EMSCRIPTEN__

#include <GLES3/gl3.h>

// WebGL's points take their size from the vertex shader alone.
constexpr char shaderPreamble[] =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n"
    "#define POINT_SIZE(size) gl_PointSize = size\n";
inline void setPointSize(GLint shaderLocation, float size) { glUniform1f(shaderLocation, size); }
constexpr GLenum pointSizeRangeQuery = GL_ALIASED_POINT_SIZE_RANGE;
// WebGL's points take any size in their range: there is no granularity to ask for.
constexpr GLenum pointSizeGranularityQuery = 0;
// WebGL reads and writes its buffers in RGBA order only.
constexpr GLenum backBufferPixelOrder = GL_RGBA;

#else

#include <epoxy/gl.h>

// The point size as OpenGL's state: Mesa's rasteriser takes it once per draw, where a size the
// vertex shader writes costs it a little for every point (the peak frame's 3,700 stars).
constexpr char shaderPreamble[] = "#version 330 core\n#define POINT_SIZE(size)\n";
inline void setPointSize(GLint, float size) { glPointSize(size); }
constexpr GLenum pointSizeRangeQuery = GL_POINT_SIZE_RANGE;
constexpr GLenum pointSizeGranularityQuery = GL_POINT_SIZE_GRANULARITY;
// Mesa keeps a buffer in BGRA order in the window's own pixel layout and presents it with a
// copy instead of a shading pass over every pixel.
constexpr GLenum backBufferPixelOrder = GL_BGRA;

#endif
