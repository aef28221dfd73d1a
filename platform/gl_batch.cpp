// One shader draws quads and points: the atlas texel times the vertex colour, with a cut-off
// for masked drawing; a second one draws runs of pixel rows from their table of spans.
// Blending is the only other state a draw can differ in.
#include "platform/gl_batch.h"

#include "platform/atlas.h"
#include "platform/graphics.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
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
const char* vertexSource = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texCoord;
layout(location = 2) in vec4 color;
uniform vec2 toClip;
uniform vec2 clipOrigin;
noperspective out vec2 fragTexCoord;
flat out vec4 fragColor;
void main() {
    gl_Position = vec4((position - vec2(1.0 / 128.0)) * toClip - clipOrigin, 0.0, 1.0);
    fragTexCoord = texCoord;
    fragColor = color;
}
)";

const char* fragmentSource = R"(#version 330 core
noperspective in vec2 fragTexCoord;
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

// Row x of the table holds screen line x: texel 0 the number of spans on the line, texels
// 1 to rowTableSpans the spans in drawing order, each (first pixel, pixel after the last,
// atlas texel column minus screen column, atlas texel row). The last span that is opaque at
// a pixel shows, as if the rows had been drawn one after another; where none is, the pixel
// under them stays. Everything is whole numbers, so every driver picks the same texel.
constexpr int rowTableSpans = 4;
const char* rowFragmentSource = R"(#version 330 core
uniform sampler2D atlas;
uniform isampler2D rowTable;
out vec4 outColor;
void main() {
    ivec2 pixel = ivec2(gl_FragCoord.xy);
    int spans = texelFetch(rowTable, ivec2(0, pixel.y), 0).x;
    for (int i = spans; i > 0; --i) {
        ivec4 span = texelFetch(rowTable, ivec2(i, pixel.y), 0);
        if (pixel.x < span.x || pixel.x >= span.y) continue;
        vec4 texel = texelFetch(atlas, ivec2(pixel.x + span.z, span.w), 0);
        if (texel.a < 0.5) continue;
        outColor = texel;
        return;
    }
    discard;
}
)";

// Lines per band of the pixel rows' rectangles: the software rasteriser shades blocks of
// 4 x 4 pixels, which a band aligned to them fills whole.
constexpr int rowBandLines = 4;

enum class primitiveKind { quads, pixelRows, points };

using tableTexel = std::array<GLint, 4>;

struct batchState {
    GLuint program = 0;
    GLuint rowProgram = 0;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint rowTableTexture = 0;
    GLint alphaCutLocation = -1;
    size_t indexCapacityQuads = 0;
    std::vector<batchVertex> vertices;
    int page = -1;
    int blend = BLEND_MASK;
    primitiveKind kind = primitiveKind::quads;
    int pointSize = 0;  // of points; 0 for the other kinds
    bool mixes = false;  // some waiting primitive mixes with the pixels under it
    int largestPoint = 1;
    // The viewport in screen pixels, beyond the screen wherever the driver allows, so that
    // squares hanging over the screen's edge keep their centres inside it.
    float viewLeft = 0, viewTop = 0, viewRight = 0, viewBottom = 0;
    int width = 0;
    int height = 0;
    // The waiting pixel rows: the table's rows for every screen line, the lines they take,
    // and each band's extent across the screen.
    std::vector<tableTexel> rowTable;
    int firstRowLine = 0;
    int lastRowLine = -1;
    std::vector<int> bandLeft;
    std::vector<int> bandRight;
    bool batching = true;
    int callsThisFrame = 0;
    int callsLastFrame = 0;
};

batchState batch;

GLuint compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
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

GLuint link(GLuint vertexShader, const char* fragment) {
    GLuint program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, fragment));
    glLinkProgram(program);
    glUseProgram(program);
    glUniform2f(glGetUniformLocation(program, "toClip"), 2.0f / (batch.viewRight - batch.viewLeft),
                2.0f / (batch.viewBottom - batch.viewTop));
    glUniform2f(glGetUniformLocation(program, "clipOrigin"),
                1.0f + 2.0f * batch.viewLeft / (batch.viewRight - batch.viewLeft),
                1.0f + 2.0f * batch.viewTop / (batch.viewBottom - batch.viewTop));
    glUniform1i(glGetUniformLocation(program, "atlas"), 0);
    return program;
}

// A viewport twice the screen's size centred on it, when the driver allows one. With the
// screen's size a power of two times the scale of clip space, vertices land on the same
// window positions to the last bit as in a viewport of the screen's own size.
void setViewport(int width, int height) {
    GLint largest[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, largest);
    int marginX = largest[0] >= 2 * width ? width / 2 : 0;
    int marginY = largest[1] >= 2 * height ? height / 2 : 0;
    glViewport(-marginX, -marginY, width + 2 * marginX, height + 2 * marginY);
    batch.viewLeft = float(-marginX);
    batch.viewTop = float(-marginY);
    batch.viewRight = float(width + marginX);
    batch.viewBottom = float(height + marginY);
}

// The largest n such that the driver draws points of every whole size from 1 to n exactly;
// OpenGL promises only size 1.
int largestExactPoint() {
    GLfloat range[2] = {1, 1};
    GLfloat granularity = 0;
    glGetFloatv(GL_POINT_SIZE_RANGE, range);
    glGetFloatv(GL_POINT_SIZE_GRANULARITY, &granularity);
    int largest = 0;
    for (int size = 1; size <= int(range[1]); ++size) {
        // Mesa's granularity is 0.1, which no float holds exactly.
        double steps = (size - double(range[0])) / double(granularity);
        bool onStep = granularity <= 0 || std::abs(steps - std::round(steps)) < 1e-3;
        if (size < range[0] || !onStep) break;
        largest = size;
    }
    return largest;
}

void createRowTable(int width, int height) {
    batch.width = width;
    batch.height = height;
    batch.rowTable.assign(size_t(height) * (rowTableSpans + 1), tableTexel{});
    int bands = (height + rowBandLines - 1) / rowBandLines;
    batch.bandLeft.assign(size_t(bands), width);
    batch.bandRight.assign(size_t(bands), 0);
    glGenTextures(1, &batch.rowTableTexture);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, batch.rowTableTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32I, rowTableSpans + 1, height, 0, GL_RGBA_INTEGER, GL_INT,
                 batch.rowTable.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glActiveTexture(GL_TEXTURE0);
    glUseProgram(batch.rowProgram);
    glUniform1i(glGetUniformLocation(batch.rowProgram, "rowTable"), 1);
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

bool waiting() { return !batch.vertices.empty() || batch.lastRowLine >= batch.firstRowLine; }

void startRun(int page, int blend, primitiveKind kind, int pointSize, bool mixes) {
    bool sameRun = waiting() && page == batch.page && blend == batch.blend && kind == batch.kind &&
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

// The first whole pixel whose centre lies at or after a shifted edge.
double firstPixelFrom(float edge) { return std::ceil(double(edge) - geometryShift - 0.5); }

// Empties the table's lines and the bands for the next run.
void forgetPixelRows() {
    for (int line = batch.firstRowLine; line <= batch.lastRowLine; ++line) {
        batch.rowTable[size_t(line) * (rowTableSpans + 1)][0] = 0;
    }
    for (int band = batch.firstRowLine / rowBandLines; band <= batch.lastRowLine / rowBandLines; ++band) {
        batch.bandLeft[size_t(band)] = batch.width;
        batch.bandRight[size_t(band)] = 0;
    }
    batch.firstRowLine = 0;
    batch.lastRowLine = -1;
}

// One rectangle per band of lines over the spans in it, then the table's lines that the
// rectangles cover.
void drawPixelRows() {
    int first = batch.firstRowLine;
    int last = batch.lastRowLine;
    for (int band = first / rowBandLines; band <= last / rowBandLines; ++band) {
        float left = float(batch.bandLeft[size_t(band)]);
        float right = float(batch.bandRight[size_t(band)]);
        if (right <= left) continue;
        float top = float(std::max(band * rowBandLines, first));
        float bottom = float(std::min(band * rowBandLines + rowBandLines, last + 1));
        const float corners[4][2] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
        for (const auto& corner : corners) batch.vertices.push_back({corner[0], corner[1], 0, 0, 255, 255, 255, 255});
    }
    glActiveTexture(GL_TEXTURE1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, rowTableSpans + 1, last - first + 1, GL_RGBA_INTEGER, GL_INT,
                    &batch.rowTable[size_t(first) * (rowTableSpans + 1)]);
    glActiveTexture(GL_TEXTURE0);
    forgetPixelRows();
}

}  // namespace

void createBatch(int width, int height) {
    setViewport(width, height);
    GLuint vertexShader = compile(GL_VERTEX_SHADER, vertexSource);
    batch.rowProgram = link(vertexShader, rowFragmentSource);
    createRowTable(width, height);
    batch.program = link(vertexShader, fragmentSource);
    batch.alphaCutLocation = glGetUniformLocation(batch.program, "alphaCut");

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
    batch.largestPoint = largestExactPoint();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void addQuad(int page, int blend, bool mixes, const batchVertex (&corners)[4]) {
    startRun(page, blend, primitiveKind::quads, 0, mixes);
    batch.vertices.insert(batch.vertices.end(), corners, corners + 4);
}

bool drawsAsPoint(float size, float x, float y) {
    if (!(size >= 1 && size <= float(batch.largestPoint) && size == std::floor(size))) return false;
    // Kept clear of the viewport's edge by more than rounding could move it.
    double margin = geometryShift;
    double centreX = double(x) + size / 2.0 - geometryShift;
    double centreY = double(y) + size / 2.0 - geometryShift;
    return centreX > batch.viewLeft + margin && centreX < batch.viewRight - margin && centreY > batch.viewTop + margin &&
           centreY < batch.viewBottom - margin;
}

void addSquarePoint(int page, int blend, bool mixes, int size, const batchVertex& centre) {
    startRun(page, blend, primitiveKind::points, size, mixes);
    batch.vertices.push_back(centre);
}

void addPixelRow(int page, int blend, float x, float y, int width, int texelX, int texelY) {
    double line = firstPixelFrom(y);
    double first = firstPixelFrom(x);
    if (line < 0 || line >= batch.height || first >= batch.width || first + width <= 0) return;
    auto row = int(line);
    auto& spans = batch.rowTable[size_t(row) * (rowTableSpans + 1)][0];
    // A line that holds all the spans the table has room for starts a new run.
    if (spans == rowTableSpans) flushBatch();
    startRun(page, blend, primitiveKind::pixelRows, 0, false);
    int start = int(first);
    int shown = std::max(start, 0);
    int end = std::min(start + width, batch.width);
    batch.rowTable[size_t(row) * (rowTableSpans + 1) + size_t(++spans)] = {shown, end, texelX - start, texelY};
    if (batch.lastRowLine < batch.firstRowLine) {
        batch.firstRowLine = batch.lastRowLine = row;
    } else {
        batch.firstRowLine = std::min(batch.firstRowLine, row);
        batch.lastRowLine = std::max(batch.lastRowLine, row);
    }
    int band = row / rowBandLines;
    batch.bandLeft[size_t(band)] = std::min(batch.bandLeft[size_t(band)], shown);
    batch.bandRight[size_t(band)] = std::max(batch.bandRight[size_t(band)], end);
}

int batchPage() { return waiting() ? batch.page : -1; }

void endPrimitive() {
    if (!batch.batching) flushBatch();
}

void flushBatch() {
    if (!waiting()) return;
    if (batch.kind == primitiveKind::pixelRows) drawPixelRows();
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
    case primitiveKind::quads:
    case primitiveKind::pixelRows: {
        size_t quads = batch.vertices.size() / 4;
        reserveIndices(quads);
        if (batch.kind == primitiveKind::pixelRows) glUseProgram(batch.rowProgram);
        glDrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_INT, nullptr);
        glUseProgram(batch.program);
        break;
    }
    case primitiveKind::points:
        glPointSize(float(batch.pointSize));
        glDrawArrays(GL_POINTS, 0, GLsizei(batch.vertices.size()));
        break;
    }
    ++batch.callsThisFrame;
    batch.vertices.clear();
}

void dropBatch() {
    forgetPixelRows();
    batch.vertices.clear();
}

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
