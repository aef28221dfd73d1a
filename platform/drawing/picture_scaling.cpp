// The back buffer on the window's pixels. Natively the window has the intro's own size and
// gets a copy turned upright (gl_api.h says why not in a page). In a page the canvas holds the
// device pixels of the largest 16:9 box that fits, and a pass fills it so that every intro
// pixel covers the same area. Each canvas pixel is the average of the intro pixels under its
// footprint, weighted by how much of each it covers: at whole multiples every intro pixel
// becomes an exact square, between them this is what scaling up by the next whole multiple and
// then down by area gives, and below 1:1 it averages down. Never uneven nearest-neighbour
// columns, never a bilinear blur.
//
// The weights are whole numbers: with a canvas w pixels wide, intro column c spans
// [c * w, (c + 1) * w) and canvas column i spans [i * 1024, (i + 1) * 1024) on one integer
// axis, and their overlap is the weight. Scaled up, a footprint is less than an intro pixel
// and covers at most two in each direction: one filtered lookup placed where the texture
// unit's interpolation gives exactly those weights mixes all four, at the cost of a copy.
// Scaled down, the footprint covers more, and a loop adds them up in whole numbers: a canvas
// pixel's weights add up to 1024 x 576, so the sum stays within 32 bits and is rounded once.
#include "platform/drawing/picture_scaling.h"

#include "platform/drawing/gl_api.h"
#include "platform/drawing/shaders.h"

namespace {

const char* vertexSource = R"(
void main() {
    // One triangle over the whole canvas.
    gl_Position = vec4(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0, 0.0, 1.0);
}
)";

// What both fragment shaders share: the picture, the two sizes and the canvas pixel drawn.
const char* footprintSource = R"(
uniform sampler2D picture;
uniform ivec2 pictureSize;
uniform ivec2 canvasSize;
out vec4 outColor;
// The back buffer is stored top row first; the canvas counts its rows from the bottom.
ivec2 canvasPixel() { return ivec2(int(gl_FragCoord.x), canvasSize.y - 1 - int(gl_FragCoord.y)); }
)";

const char* upFragmentSource = R"(
void main() {
    ivec2 from = canvasPixel() * pictureSize;
    ivec2 first = from / canvasSize;
    // The share of the footprint in the first intro pixel; the rest lies in the next one.
    vec2 firstShare = vec2(min((first + 1) * canvasSize - from, pictureSize)) / vec2(pictureSize);
    vec2 at = vec2(first) + 1.5 - firstShare;
    outColor = vec4(texture(picture, at / vec2(pictureSize)).rgb, 1.0);
}
)";

const char* downFragmentSource = R"(
void main() {
    ivec2 from = canvasPixel() * pictureSize;
    ivec2 to = from + pictureSize;
    ivec2 first = from / canvasSize;
    ivec2 last = (to - 1) / canvasSize;
    ivec3 sum = ivec3(0);
    for (int y = first.y; y <= last.y; ++y) {
        int height = min(to.y, (y + 1) * canvasSize.y) - max(from.y, y * canvasSize.y);
        ivec3 row = ivec3(0);
        for (int x = first.x; x <= last.x; ++x) {
            int width = min(to.x, (x + 1) * canvasSize.x) - max(from.x, x * canvasSize.x);
            row += width * ivec3(texelFetch(picture, ivec2(x, y), 0).rgb * 255.0 + 0.5);
        }
        sum += height * row;
    }
    int area = pictureSize.x * pictureSize.y;
    outColor = vec4(vec3((sum + area / 2) / area) / 255.0, 1.0);
}
)";

struct scalingProgram {
    GLuint program = 0;
    GLint pictureSizeLocation = -1;
    GLint canvasSizeLocation = -1;
};

struct scalingPass {
    scalingProgram up;    // the canvas at least as large as the picture both ways
    scalingProgram down;  // smaller in either direction
    GLuint vertexArray = 0;  // none of the batch's: the triangle needs no vertices
    // Filtered and clamped to the edge for the pass alone: the texture keeps its own settings.
    GLuint sampler = 0;
};

scalingPass pass;

scalingProgram linkProgram(const char* fragment) {
    scalingProgram linked;
    linked.program = glCreateProgram();
    glAttachShader(linked.program, compileShader(GL_VERTEX_SHADER, "", vertexSource));
    glAttachShader(linked.program, compileShader(GL_FRAGMENT_SHADER, footprintSource, fragment));
    glLinkProgram(linked.program);
    linked.pictureSizeLocation = glGetUniformLocation(linked.program, "pictureSize");
    linked.canvasSizeLocation = glGetUniformLocation(linked.program, "canvasSize");
    return linked;
}

void createPass() {
    pass.up = linkProgram(upFragmentSource);
    pass.down = linkProgram(downFragmentSource);
    glGenVertexArrays(1, &pass.vertexArray);
    glGenSamplers(1, &pass.sampler);
    glSamplerParameteri(pass.sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(pass.sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(pass.sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(pass.sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GLint boundInteger(GLenum what) {
    GLint value = 0;
    glGetIntegerv(what, &value);
    return value;
}

void drawScaled(unsigned texture, int pictureWidth, int pictureHeight, int canvasWidth, int canvasHeight) {
    if (!pass.up.program) createPass();
    // The drawing layer keeps its own state between its draws: everything this changes is
    // put back.
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLint program = boundInteger(GL_CURRENT_PROGRAM);
    GLint vertexArray = boundInteger(GL_VERTEX_ARRAY_BINDING);
    GLint texture2d = boundInteger(GL_TEXTURE_BINDING_2D);
    GLboolean blend = glIsEnabled(GL_BLEND);

    glViewport(0, 0, canvasWidth, canvasHeight);
    glDisable(GL_BLEND);
    const scalingProgram& scaling = canvasWidth >= pictureWidth && canvasHeight >= pictureHeight ? pass.up : pass.down;
    glUseProgram(scaling.program);
    glUniform2i(scaling.pictureSizeLocation, pictureWidth, pictureHeight);
    glUniform2i(scaling.canvasSizeLocation, canvasWidth, canvasHeight);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindSampler(0, pass.sampler);
    glBindVertexArray(pass.vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindSampler(0, 0);

    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glUseProgram(GLuint(program));
    glBindVertexArray(GLuint(vertexArray));
    glBindTexture(GL_TEXTURE_2D, GLuint(texture2d));
    if (blend) glEnable(GL_BLEND);
}

}  // namespace

void warmUpPictureScaling() {
    if (!pass.up.program) createPass();
}

void showPicture(unsigned texture, int pictureWidth, int pictureHeight, int windowWidth, int windowHeight) {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    if (blitPictureAtSameSize && windowWidth == pictureWidth && windowHeight == pictureHeight) {
        glBlitFramebuffer(0, 0, pictureWidth, pictureHeight, 0, pictureHeight, pictureWidth, 0, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    } else {
        drawScaled(texture, pictureWidth, pictureHeight, windowWidth, windowHeight);
    }
}
