// OpenGL as the drawing layer sees it, and the little that differs between its two targets:
// desktop OpenGL 3.3 core natively, WebGL 2 (OpenGL ES 3.0) in a browser.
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

// Given the calling convention, the header leaves out <windows.h>, whose macros take names
// the drawing layer uses (DrawText).
#if defined(_WIN32) && !defined(APIENTRY)
#define APIENTRY __stdcall
#endif
#include <GL/glcorearb.h>

// Natively every function is looked up once the context exists (Windows' OpenGL library
// exports only those of OpenGL 1.1), into a pointer that the drawing code calls by the
// function's own name.
#define INTRO_GL_FUNCTIONS(X) \
    X(PFNGLATTACHSHADERPROC, glAttachShader) \
    X(PFNGLBINDBUFFERPROC, glBindBuffer) \
    X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer) \
    X(PFNGLBINDSAMPLERPROC, glBindSampler) \
    X(PFNGLBINDTEXTUREPROC, glBindTexture) \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray) \
    X(PFNGLBLENDFUNCPROC, glBlendFunc) \
    X(PFNGLBLITFRAMEBUFFERPROC, glBlitFramebuffer) \
    X(PFNGLBUFFERDATAPROC, glBufferData) \
    X(PFNGLCLEARPROC, glClear) \
    X(PFNGLCLEARCOLORPROC, glClearColor) \
    X(PFNGLCOMPILESHADERPROC, glCompileShader) \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram) \
    X(PFNGLCREATESHADERPROC, glCreateShader) \
    X(PFNGLDISABLEPROC, glDisable) \
    X(PFNGLDRAWARRAYSPROC, glDrawArrays) \
    X(PFNGLDRAWELEMENTSPROC, glDrawElements) \
    X(PFNGLENABLEPROC, glEnable) \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray) \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D) \
    X(PFNGLGENBUFFERSPROC, glGenBuffers) \
    X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers) \
    X(PFNGLGENSAMPLERSPROC, glGenSamplers) \
    X(PFNGLGENTEXTURESPROC, glGenTextures) \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays) \
    X(PFNGLGETINTEGERVPROC, glGetIntegerv) \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog) \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv) \
    X(PFNGLGETSTRINGPROC, glGetString) \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation) \
    X(PFNGLISENABLEDPROC, glIsEnabled) \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram) \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei) \
    X(PFNGLREADPIXELSPROC, glReadPixels) \
    X(PFNGLSAMPLERPARAMETERIPROC, glSamplerParameteri) \
    X(PFNGLSCISSORPROC, glScissor) \
    X(PFNGLSHADERSOURCEPROC, glShaderSource) \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D) \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri) \
    X(PFNGLTEXSUBIMAGE2DPROC, glTexSubImage2D) \
    X(PFNGLUNIFORM1FPROC, glUniform1f) \
    X(PFNGLUNIFORM1IPROC, glUniform1i) \
    X(PFNGLUNIFORM2FPROC, glUniform2f) \
    X(PFNGLUNIFORM2IPROC, glUniform2i) \
    X(PFNGLUSEPROGRAMPROC, glUseProgram) \
    X(PFNGLVERTEXATTRIBIPOINTERPROC, glVertexAttribIPointer) \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer) \
    X(PFNGLVIEWPORTPROC, glViewport)

#define INTRO_DECLARE_GL_FUNCTION(type, name) \
    namespace glFunctions {                   \
    extern type name;                         \
    }                                         \
    using glFunctions::name;
INTRO_GL_FUNCTIONS(INTRO_DECLARE_GL_FUNCTION)
#undef INTRO_DECLARE_GL_FUNCTION

constexpr char shaderPreamble[] = "#version 330 core\n";
// Mesa keeps a buffer in BGRA order in the window's own pixel layout and presents it with a
// copy instead of a shading pass over every pixel.
constexpr GLenum backBufferPixelOrder = GL_BGRA;
// The window always has the picture's size; a blit turns it upright without any shading.
constexpr bool blitPictureAtSameSize = true;

#endif
