// The GLSL of the programs, and their compiling and linking.
#include "platform/drawing/shaders.h"

#include "platform/drawing/gl_api.h"
#include "platform/drawing/pixel_grid.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The grid's constants, which every program of the drawing layer sees first: the shift is
// written as the same division of powers of two.
const std::string gridSource = "const float geometryShift = 1.0 / " + std::to_string(1 << geometryShiftBits) +
                               ".0;\nconst int fractionBits = " + std::to_string(fractionBits) +
                               ";\nconst int bandLines = " + std::to_string(bandLines) + ";\n";

// Shared by the vertex shaders. Positions are moved by the grid's shift before they reach
// clip space, which spans the screen; the back buffer stores its top row first, so y maps to
// clip space without a flip, and a pixel's window coordinates are its screen coordinates.
const char* vertexCommonSource = R"(
uniform vec2 toClip;
uniform sampler2D atlas;
vec4 clipPosition(vec2 position) {
    return vec4((position - vec2(geometryShift)) * toClip - 1.0, 0.0, 1.0);
}
// Passed on per vertex: a division at every pixel costs more.
vec2 atlasTexelSize() {
    return 1.0 / vec2(textureSize(atlas, 0));
}
)";

// A quad's image coordinates are fixed point: at its reference pixel's centre, and their
// change per pixel along x and along y. The sums wrap around in 32 bits; only their result,
// which for a pixel the quad may cover lies within the image or close to it, needs to fit,
// and wrapping then gives it exactly. The fragment shader is built twice, for pages sampled
// nearest and for filtered ones (`filtered`, defined before it).
const char* quadVertexSource = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec4 color;
layout(location = 2) in ivec4 reference;  // the pixel, then the image's top-left texel
layout(location = 3) in ivec4 start;  // image coordinates at the pixel, then the image's size
layout(location = 4) in ivec4 steps;  // per pixel along x, then along y
flat out vec4 fragColor;
flat out ivec4 fragReference;
flat out ivec4 fragStart;
flat out ivec4 fragSteps;
flat out vec2 fragTexelSize;
void main() {
    gl_Position = clipPosition(position);
    fragTexelSize = atlasTexelSize();
    fragColor = color;
    fragReference = reference;
    fragStart = start;
    fragSteps = steps;
}
)";

const char* quadFragmentSource = R"(
flat in vec4 fragColor;
flat in ivec4 fragReference;
flat in ivec4 fragStart;
flat in ivec4 fragSteps;
flat in vec2 fragTexelSize;
uniform sampler2D atlas;
uniform float alphaCut;
out vec4 outColor;
void main() {
    ivec2 pixels = ivec2(gl_FragCoord.xy) - fragReference.xy;
    ivec2 image = fragStart.xy + fragSteps.xy * pixels.x + fragSteps.zw * pixels.y;
    ivec2 texel = image >> fractionBits;
    // Unsigned, a texel left of or above the image lies beyond its size too.
    bool outside = any(greaterThanEqual(uvec2(texel), uvec2(fragStart.zw)));
    // Sampled nearest at the texel's centre, far from any border, a texel is the one found;
    // Mesa's rasteriser samples that a little faster than it fetches a texel, and discards
    // once a little faster than twice.
    vec2 at = vec2(fragReference.zw) + (filtered ? vec2(image) / float(1 << fractionBits) : vec2(texel) + 0.5);
    vec4 color = textureLod(atlas, at * fragTexelSize, 0.0) * fragColor;
    if (outside || color.a < alphaCut) discard;
    outColor = color;
}
)";

// A band's rectangle carries one span for each of its four lines, one attribute each: (first
// pixel, pixel after the last, atlas column minus screen column, atlas row), empty where the
// line has none. The texel is sampled at its centre, so every driver picks the same one.
static_assert(bandLines == 4, "the row shaders carry the spans of a band's four lines");
const char* rowVertexSource = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in ivec4 line0;
layout(location = 2) in ivec4 line1;
layout(location = 3) in ivec4 line2;
layout(location = 4) in ivec4 line3;
flat out ivec4 span0;
flat out ivec4 span1;
flat out ivec4 span2;
flat out ivec4 span3;
flat out vec2 fragTexelSize;
void main() {
    gl_Position = clipPosition(position);
    fragTexelSize = atlasTexelSize();
    span0 = line0;
    span1 = line1;
    span2 = line2;
    span3 = line3;
}
)";

const char* rowFragmentSource = R"(
flat in ivec4 span0;
flat in ivec4 span1;
flat in ivec4 span2;
flat in ivec4 span3;
flat in vec2 fragTexelSize;
uniform sampler2D atlas;
out vec4 outColor;
void main() {
    ivec2 pixel = ivec2(gl_FragCoord.xy);
    int line = pixel.y % bandLines;
    ivec4 span = line == 0 ? span0 : line == 1 ? span1 : line == 2 ? span2 : span3;
    if (pixel.x < span.x || pixel.x >= span.y) discard;
    vec4 texel = textureLod(atlas, (vec2(pixel.x + span.z, span.w) + 0.5) * fragTexelSize, 0.0);
    if (texel.a < 0.5) discard;
    outColor = texel;
}
)";

// A program for quads of one kind of page, sampled nearest or linearly.
struct quadProgram {
    GLuint program = 0;
    GLint alphaCutLocation = -1;
};

struct programs {
    quadProgram quads[2];  // by whether the page is filtered
    GLuint rows = 0;
};

programs linked;
// Two over the screen's width and height: clip space spans the screen.
float toClipX = 0;
float toClipY = 0;

GLuint linkProgram(const char* vertex, const char* fragment, const std::string& fragmentPrefix = "") {
    GLuint program = glCreateProgram();
    glAttachShader(program, compileShader(GL_VERTEX_SHADER, (gridSource + vertexCommonSource).c_str(), vertex));
    glAttachShader(program, compileShader(GL_FRAGMENT_SHADER, (gridSource + fragmentPrefix).c_str(), fragment));
    glLinkProgram(program);
    glUseProgram(program);
    glUniform2f(glGetUniformLocation(program, "toClip"), toClipX, toClipY);
    glUniform1i(glGetUniformLocation(program, "atlas"), 0);
    return program;
}

}  // namespace

unsigned compileShader(unsigned type, const char* prefix, const char* source) {
    GLuint shader = glCreateShader(type);
    const char* sources[3] = {shaderPreamble, prefix, source};
    glShaderSource(shader, 3, sources, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "Tivrel: the OpenGL driver rejects the drawing shader: %s\n", log);
        std::_Exit(1);  // as when the window cannot open: the music may still be decoding
    }
    return shader;
}

void setProgramScreen(int width, int height) {
    toClipX = 2.0f / float(width);
    toClipY = 2.0f / float(height);
}

void useQuadProgram(bool filtered, float alphaCut) {
    quadProgram& quads = linked.quads[filtered];
    if (!quads.program) {
        quads.program = linkProgram(quadVertexSource, quadFragmentSource, filtered ? "const bool filtered = true;\n"
                                                                                   : "const bool filtered = false;\n");
        quads.alphaCutLocation = glGetUniformLocation(quads.program, "alphaCut");
    }
    glUseProgram(quads.program);
    glUniform1f(quads.alphaCutLocation, alphaCut);
}

void useRowProgram() {
    if (!linked.rows) linked.rows = linkProgram(rowVertexSource, rowFragmentSource);
    glUseProgram(linked.rows);
}
