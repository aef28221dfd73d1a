// One shader draws everything: the atlas texel times the vertex colour, with a cut-off for
// masked drawing. Blending is the only other state a draw can differ in.
#include "platform/gl_batch.h"

#include "platform/atlas.h"
#include "platform/gl_api.h"
#include "platform/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Positions are screen pixels with y down; the back buffer stores its top row first, so y
// maps to clip space without a flip. Geometry is moved up and left by 1/128 pixel, two
// steps of the rasteriser's usual 1/256 grid: an edge at a half-pixel position (a centred
// handle of odd size, say) then never lies exactly on pixel centres, and nearest sampling
// of a scaled image never lands exactly on a texel border, where rounding in the
// interpolation would pick either texel depending on where the image sits in the atlas.
// Scaled pixels come out as even blocks, and a quad covers the pixels whose centres lie in
// [start, end).
constexpr float geometryShift = 1.0f / 128.0f;  // the vertex shader's
// Each shader follows the target's preamble (gl_api.h). Points take their size from the
// shader, as WebGL's always do.
const char* vertexSource = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texCoord;
layout(location = 2) in vec4 color;
uniform vec2 toClip;
uniform float pointSize;
NOPERSPECTIVE out vec2 fragTexCoord;
flat out vec4 fragColor;
void main() {
    gl_Position = vec4((position - vec2(1.0 / 128.0)) * toClip - 1.0, 0.0, 1.0);
    gl_PointSize = pointSize;
    fragTexCoord = texCoord;
    fragColor = color;
}
)";

const char* fragmentSource = R"(
NOPERSPECTIVE in vec2 fragTexCoord;
flat in vec4 fragColor;
uniform sampler2D atlas;
uniform float alphaCut;
out vec4 outColor;
void main() {
    vec4 color = texture(atlas, fragTexCoord) * fragColor;
    if (color.a < alphaCut) discard;
    outColor = color;
}
)";

enum class primitiveKind { quads, rowLines, points };

struct batchState {
    GLuint program = 0;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLint alphaCutLocation = -1;
    GLint pointSizeLocation = -1;
    size_t indexCapacityQuads = 0;
    std::vector<batchVertex> vertices;
    int page = -1;
    int blend = BLEND_MASK;
    primitiveKind kind = primitiveKind::quads;
    int pointSize = 0;  // of points; 0 for the other kinds
    bool mixes = false;  // some waiting primitive mixes with the pixels under it
    int largestPoint = 1;
    bool batching = true;
    int callsThisFrame = 0;
    int callsLastFrame = 0;
};

batchState batch;

GLuint compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    const char* sources[2] = {shaderPreamble, source};
    glShaderSource(shader, 2, sources, nullptr);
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

// Every quad uses the same six indices shifted by four per quad, so the index buffer is
// built once and only grows.
void reserveIndices(size_t quads) {
    if (quads <= batch.indexCapacityQuads) return;
    size_t capacity = batch.indexCapacityQuads ? batch.indexCapacityQuads : 8192;
    while (capacity < quads) capacity *= 2;
    std::vector<GLuint> indices(capacity * 6);
    for (size_t quad = 0; quad < capacity; ++quad) {
        GLuint first = GLuint(quad * 4);
        const GLuint pattern[6] = {first, first + 1, first + 2, first, first + 2, first + 3};
        std::copy(pattern, pattern + 6, &indices[quad * 6]);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batch.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)), indices.data(), GL_STATIC_DRAW);
    batch.indexCapacityQuads = capacity;
}

void startRun(int page, int blend, primitiveKind kind, int pointSize, bool mixes) {
    bool sameRun = !batch.vertices.empty() && page == batch.page && blend == batch.blend && kind == batch.kind &&
                   pointSize == batch.pointSize;
    if (!sameRun) {
        flushBatch();
        batch.mixes = false;
    }
    batch.page = page;
    batch.blend = blend;
    batch.kind = kind;
    batch.pointSize = pointSize;
    batch.mixes = batch.mixes || mixes;
}

// An unturned quad exactly one pixel tall, texture unturned with it.
bool isPixelRow(const batchVertex (&c)[4]) {
    return c[0].y == c[1].y && c[2].y == c[3].y && c[3].y - c[0].y == 1 && c[0].x == c[3].x && c[1].x == c[2].x &&
           c[1].x > c[0].x && c[0].u == c[3].u && c[1].u == c[2].u && c[0].v == c[1].v && c[2].v == c[3].v;
}

// The line that lights the pixels of a one-pixel-tall quad, false when it lights none. The
// quad takes the pixels whose centres lie in its shifted span; a line takes those it leaves
// by the diamond-exit rule, so it runs from the centre of the first of them to the centre of
// the pixel after the last, on the centre line of the quad's row. Its texture coordinates
// are the quad's at those points, so every pixel samples where the quad's would.
bool rowLineEnds(const batchVertex (&corners)[4], batchVertex (&ends)[2]) {
    const batchVertex& topLeft = corners[0];
    const batchVertex& topRight = corners[1];
    float first = std::ceil(topLeft.x - geometryShift - 0.5f);
    float afterLast = std::ceil(topRight.x - geometryShift - 0.5f);
    if (afterLast <= first) return false;
    float row = std::ceil(topLeft.y - geometryShift - 0.5f);
    float v = topLeft.v + (row + 0.5f - topLeft.y + geometryShift) * (corners[3].v - topLeft.v);
    float uPerPixel = (topRight.u - topLeft.u) / (topRight.x - topLeft.x);
    const float xs[2] = {first + 0.5f, afterLast + 0.5f};
    for (int end = 0; end < 2; ++end) {
        ends[end] = topLeft;
        ends[end].x = xs[end];
        ends[end].y = row + 0.5f;
        ends[end].u = topLeft.u + (xs[end] - topLeft.x) * uPerPixel;
        ends[end].v = v;
    }
    return true;
}

}  // namespace

void createBatch(int width, int height) {
    batch.program = glCreateProgram();
    glAttachShader(batch.program, compile(GL_VERTEX_SHADER, vertexSource));
    glAttachShader(batch.program, compile(GL_FRAGMENT_SHADER, fragmentSource));
    glLinkProgram(batch.program);
    glUseProgram(batch.program);
    glUniform2f(glGetUniformLocation(batch.program, "toClip"), 2.0f / float(width), 2.0f / float(height));
    glUniform1i(glGetUniformLocation(batch.program, "atlas"), 0);
    batch.alphaCutLocation = glGetUniformLocation(batch.program, "alphaCut");
    batch.pointSizeLocation = glGetUniformLocation(batch.program, "pointSize");

    glGenVertexArrays(1, &batch.vertexArray);
    glBindVertexArray(batch.vertexArray);
    glGenBuffers(1, &batch.vertexBuffer);
    glGenBuffers(1, &batch.indexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, batch.vertexBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(batchVertex), reinterpret_cast<void*>(offsetof(batchVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(batchVertex), reinterpret_cast<void*>(offsetof(batchVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(batchVertex),
                          reinterpret_cast<void*>(offsetof(batchVertex, red)));
    reserveIndices(1);
    GLfloat pointSizes[2] = {1, 1};
    glGetFloatv(pointSizeRangeQuery, pointSizes);
    batch.largestPoint = int(pointSizes[1]);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void addQuad(int page, int blend, bool mixes, const batchVertex (&corners)[4]) {
    if (isPixelRow(corners)) {
        batchVertex ends[2];
        if (!rowLineEnds(corners, ends)) return;
        startRun(page, blend, primitiveKind::rowLines, 0, mixes);
        batch.vertices.insert(batch.vertices.end(), ends, ends + 2);
        return;
    }
    startRun(page, blend, primitiveKind::quads, 0, mixes);
    batch.vertices.insert(batch.vertices.end(), corners, corners + 4);
}

void addSquarePoint(int page, int blend, bool mixes, int size, const batchVertex& centre) {
    startRun(page, blend, primitiveKind::points, size, mixes);
    batch.vertices.push_back(centre);
}

int largestSquarePoint() { return batch.largestPoint; }

int batchPage() { return batch.vertices.empty() ? -1 : batch.page; }

void endPrimitive() {
    if (!batch.batching) flushBatch();
}

void flushBatch() {
    if (batch.vertices.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, batch.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch.vertices.size() * sizeof(batchVertex)), batch.vertices.data(),
                 GL_STREAM_DRAW);
    glBindTexture(GL_TEXTURE_2D, atlasTexture(batch.page));
    // Blending costs the software rasteriser a read of every pixel under the primitive, so
    // an alpha-blended run is drawn unblended unless one of its primitives mixes; opaque and
    // fully clear pixels come out the same either way.
    if (batch.blend == BLEND_ALPHA && batch.mixes) {
        glEnable(GL_BLEND);
        glUniform1f(batch.alphaCutLocation, -1.0f);
    } else {
        glDisable(GL_BLEND);
        glUniform1f(batch.alphaCutLocation, 0.5f);
    }
    switch (batch.kind) {
    case primitiveKind::quads: {
        size_t quads = batch.vertices.size() / 4;
        reserveIndices(quads);
        glDrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_INT, nullptr);
        break;
    }
    case primitiveKind::rowLines:
        glDrawArrays(GL_LINES, 0, GLsizei(batch.vertices.size()));
        break;
    case primitiveKind::points:
        glUniform1f(batch.pointSizeLocation, float(batch.pointSize));
        glDrawArrays(GL_POINTS, 0, GLsizei(batch.vertices.size()));
        break;
    }
    ++batch.callsThisFrame;
    batch.vertices.clear();
}

void dropBatch() { batch.vertices.clear(); }

void endFrameDrawCalls() {
    batch.callsLastFrame = batch.callsThisFrame;
    batch.callsThisFrame = 0;
}

int DrawCallsLastFrame() { return batch.callsLastFrame; }
int DrawCallsThisFrame() { return batch.callsThisFrame; }

void SetBatching(bool on) {
    flushBatch();
    batch.batching = on;
}
