// The run of waiting primitives, their vertex arrays, and the draw calls that empty them.
#include "platform/drawing/batch.h"

#include "platform/drawing/atlas.h"
#include "platform/drawing/gl_api.h"
#include "platform/drawing/pixel_grid.h"
#include "platform/drawing/row_bands.h"
#include "platform/drawing/shaders.h"
#include "platform/drawing/square_canvas.h"
#include "platform/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

namespace {

enum class primitiveKind { quads, pixelRows };

struct quadVertex {
    batchVertex corner;
    GLint reference[4];
    GLint start[4];
    GLint steps[4];
};

struct batchState {
    GLuint quadVertexArray = 0;
    GLuint rowVertexArray = 0;
    GLuint quadVertexBuffer = 0;
    GLuint rowVertexBuffer = 0;
    GLuint indexBuffer = 0;
    size_t indexCapacityQuads = 0;
    std::vector<quadVertex> quadVertices;
    int page = -1;
    int blend = BLEND_MASK;
    primitiveKind kind = primitiveKind::quads;
    bool mixes = false;  // some waiting primitive mixes with the pixels under it
    int width = 0;
    int height = 0;
    bool batching = true;
    int callsThisFrame = 0;
    int callsLastFrame = 0;
};

batchState batch;

template <typename T>
void vertexAttribute(GLuint location, GLint size, GLenum type, GLboolean normalized, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, type, normalized, sizeof(T), reinterpret_cast<void*>(offset));
}

template <typename T>
void integerAttribute(GLuint location, GLint size, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribIPointer(location, size, GL_INT, sizeof(T), reinterpret_cast<void*>(offset));
}

// A vertex array over a buffer of its own, both left bound for its attributes; all share the
// one index buffer.
void createVertexArray(GLuint& vertexArray, GLuint& buffer) {
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batch.indexBuffer);
}

// Binds the vertex array and fills its buffer with the vertices of the draw to come.
template <typename T>
void uploadVertices(GLuint vertexArray, GLuint buffer, const std::vector<T>& vertices) {
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(T)), vertices.data(), GL_STREAM_DRAW);
}

void createVertexArrays() {
    glGenBuffers(1, &batch.indexBuffer);
    createVertexArray(batch.rowVertexArray, batch.rowVertexBuffer);
    vertexAttribute<rowVertex>(0, 2, GL_FLOAT, GL_FALSE, offsetof(rowVertex, x));
    for (GLuint line = 0; line < bandLines; ++line) {
        integerAttribute<rowVertex>(1 + line, 4, offsetof(rowVertex, lines) + line * sizeof(pixelSpan));
    }
    createVertexArray(batch.quadVertexArray, batch.quadVertexBuffer);
    vertexAttribute<quadVertex>(0, 2, GL_FLOAT, GL_FALSE, offsetof(quadVertex, corner) + offsetof(batchVertex, x));
    vertexAttribute<quadVertex>(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(quadVertex, corner) + offsetof(batchVertex, red));
    integerAttribute<quadVertex>(2, 4, offsetof(quadVertex, reference));
    integerAttribute<quadVertex>(3, 4, offsetof(quadVertex, start));
    integerAttribute<quadVertex>(4, 4, offsetof(quadVertex, steps));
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

bool waiting() { return !batch.quadVertices.empty() || rowsWaiting(); }

void startRun(int page, int blend, primitiveKind kind, bool mixes) {
    // The primitive lies over every square painted so far, and a square drawn after it must lie
    // over it: the painted ones reach the back buffer now, and later ones are drawn by OpenGL.
    closeSquareCanvas();
    bool sameRun = waiting() && page == batch.page && blend == batch.blend && kind == batch.kind;
    if (!sameRun) {
        flushBatch();
        batch.mixes = false;
    }
    batch.page = page;
    batch.blend = blend;
    batch.kind = kind;
    batch.mixes = batch.mixes || mixes;
}

// A fixed-point value, saturated where it does not fit: only an image shrunk to a few
// thousandths of its size or placed far off the screen has such a value.
GLint fixedPoint(double value) {
    double scaled = std::round(value * (1 << fractionBits));
    if (std::isnan(scaled)) return 0;
    return GLint(std::clamp(scaled, double(std::numeric_limits<GLint>::min()), double(std::numeric_limits<GLint>::max())));
}

GLint wholePixel(double value) {
    if (std::isnan(value)) return 0;
    return GLint(std::clamp(std::floor(value), -double(1 << 24), double(1 << 24)));
}

// How far a quad is drawn beyond its edges. OpenGL asks for at least four bits of sub-pixel
// precision, so a driver's rounding moves an edge by less than an eighth of a pixel.
constexpr double quadMargin = 0.25;

}  // namespace

void createBatch(int width, int height) {
    batch.width = width;
    batch.height = height;
    createRowBands(width, height);
    // Clip space spans the screen: a pixel's window coordinates are its screen coordinates.
    glViewport(0, 0, width, height);
    setProgramScreen(width, height);
    createVertexArrays();
    reserveIndices(1);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void warmUpQuads() {
    int white = atlasWhiteTexel();
    const quadImage whiteBlock{0, 0, 0, 0, 1, 0, 0, 1, white, white, 1, 1};
    const batchVertex corners[4] = {
        {0, 0, 255, 255, 255, 255}, {1, 0, 255, 255, 255, 255}, {1, 1, 255, 255, 255, 255}, {0, 1, 255, 255, 255, 255}};
    addQuad(defaultAtlasPage(), BLEND_MASK, false, corners, whiteBlock);
    flushBatch();
    addQuad(defaultAtlasPage(), BLEND_ALPHA, true, corners, whiteBlock);
    flushBatch();
    batch.callsThisFrame = 0;
}

void warmUpPixelRows() {
    addPixelRow(defaultAtlasPage(), BLEND_MASK, 0, 0, 1, 0, 0);
    flushBatch();
    batch.callsThisFrame = 0;
}

void addQuad(int page, int blend, bool mixes, const batchVertex (&corners)[4], const quadImage& image) {
    // The rasteriser is shown the quad a little larger all round, so that whatever its rounding
    // it offers every pixel whose centre lies inside; the shader picks the pixels.
    auto unit = [](const batchVertex& from, const batchVertex& to) {
        double x = double(to.x) - from.x;
        double y = double(to.y) - from.y;
        double length = std::hypot(x, y) / quadMargin;
        return std::pair{x / length, y / length};
    };
    auto [acrossX, acrossY] = unit(corners[0], corners[1]);
    auto [downX, downY] = unit(corners[0], corners[3]);
    // A quad without area (or off every number) covers no pixel.
    if (!std::isfinite(acrossX + acrossY + downX + downY)) return;
    startRun(page, blend, primitiveKind::quads, mixes);
    // The reference is the pixel under the first corner, so that the pixels the quad covers
    // lie within its size of it. A pixel's centre shows what lies under the unshifted point.
    quadVertex vertex{{}, {wholePixel(corners[0].x), wholePixel(corners[0].y), image.atlasX, image.atlasY}, {}, {}};
    double centreX = vertex.reference[0] + 0.5 + geometryShift - image.x;
    double centreY = vertex.reference[1] + 0.5 + geometryShift - image.y;
    vertex.start[0] = fixedPoint(image.u + image.uPerX * centreX + image.uPerY * centreY);
    vertex.start[1] = fixedPoint(image.v + image.vPerX * centreX + image.vPerY * centreY);
    vertex.start[2] = image.width;
    vertex.start[3] = image.height;
    const double steps[4] = {image.uPerX, image.vPerX, image.uPerY, image.vPerY};
    std::transform(steps, steps + 4, vertex.steps, fixedPoint);
    const double outwardX[4] = {-acrossX - downX, acrossX - downX, acrossX + downX, downX - acrossX};
    const double outwardY[4] = {-acrossY - downY, acrossY - downY, acrossY + downY, downY - acrossY};
    for (int i = 0; i < 4; ++i) {
        vertex.corner = corners[i];
        vertex.corner.x = float(corners[i].x + outwardX[i]);
        vertex.corner.y = float(corners[i].y + outwardY[i]);
        batch.quadVertices.push_back(vertex);
    }
}

void addPixelRow(int page, int blend, float x, float y, int width, int texelX, int texelY) {
    double line = firstPixelFrom(y);
    double first = firstPixelFrom(x);
    if (line < 0 || line >= batch.height || first >= batch.width || first + width <= 0) return;
    startRun(page, blend, primitiveKind::pixelRows, false);
    auto start = int(first);
    addRowSpan(int(line), {std::max(start, 0), std::min(start + width, batch.width), texelX - start, texelY});
}

int batchPage() { return waiting() ? batch.page : -1; }

void endPrimitive() {
    if (!batch.batching) flushBatch();
}

bool batchingOn() { return batch.batching; }

void flushBatch() {
    // The squares painted in memory lie under whatever waits.
    closeSquareCanvas();
    if (!waiting()) return;
    glBindTexture(GL_TEXTURE_2D, atlasTexture(batch.page));
    // Blending costs the software rasteriser a read of every pixel under the primitive, so
    // an alpha-blended run is drawn unblended unless one of its primitives mixes; opaque and
    // fully clear pixels come out the same either way.
    bool blended = batch.blend == BLEND_ALPHA && batch.mixes;
    if (blended) {
        glEnable(GL_BLEND);
    } else {
        glDisable(GL_BLEND);
    }
    if (batch.kind == primitiveKind::pixelRows) {
        const std::vector<rowVertex>& rectangles = takeRowRectangles();
        uploadVertices(batch.rowVertexArray, batch.rowVertexBuffer, rectangles);
        size_t count = rectangles.size() / 4;
        reserveIndices(count);
        useRowProgram();
        glDrawElements(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_INT, nullptr);
    } else {
        uploadVertices(batch.quadVertexArray, batch.quadVertexBuffer, batch.quadVertices);
        useQuadProgram(atlasFiltered(batch.page), blended ? -1.0f : 0.5f);
        size_t quads = batch.quadVertices.size() / 4;
        reserveIndices(quads);
        glDrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_INT, nullptr);
        batch.quadVertices.clear();
    }
    ++batch.callsThisFrame;
}

void dropBatch() {
    forgetRows();
    batch.quadVertices.clear();
}

void startFrameDrawCount() {
    batch.callsLastFrame = batch.callsThisFrame;
    batch.callsThisFrame = 0;
}

int DrawCallsLastFrame() { return batch.callsLastFrame; }
int DrawCallsThisFrame() { return batch.callsThisFrame; }

void SetBatching(bool on) {
    flushBatch();
    batch.batching = on;
}
