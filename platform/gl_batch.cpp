// One shader draws quads: the atlas texel times the vertex colour, with a cut-off for masked
// drawing; a second one draws points in their vertex colour, and a third runs of pixel rows
// from the spans their rectangles carry. Blending is the only other state a draw can differ in.
// No shader interpolates anything: every value a pixel needs is the same over its primitive,
// and which texel it shows is worked out from its own whole coordinates by whole numbers.
#include "platform/gl_batch.h"

#include "platform/atlas.h"
#include "platform/gl_api.h"
#include "platform/graphics.h"
#include "platform/square_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

// Positions are screen pixels with y down; the back buffer stores its top row first, so y
// maps to clip space without a flip, and a pixel's window coordinates are its screen
// coordinates. Geometry is moved up and left by 1/128 pixel, two steps of the rasteriser's
// usual 1/256 grid, and a quad's pixel shows what lies under its centre moved down and right
// as much: an edge at a half-pixel position (a centred handle of odd size, say) then never
// lies exactly on pixel centres, and a pixel of a scaled image never lands exactly on a
// texel border. Scaled pixels come out as even blocks, and a drawing covers the pixels whose
// centres lie in [start, end). Where the rasteriser decides (points, the rows' rectangles), a
// driver with a coarser grid that loses the shift puts such an edge on the centres, and its
// fill rule, which takes the pixels on left and top edges, gives the same.
constexpr float geometryShift = 1.0f / 128.0f;  // the vertex shaders'
// Every shader follows the target's preamble (gl_api.h); the vertex shaders, this too.
const char* clipSpaceSource = R"(
uniform vec2 toClip;
uniform vec2 clipOrigin;
uniform sampler2D atlas;
vec4 clipPosition(vec2 position) {
    return vec4((position - vec2(1.0 / 128.0)) * toClip - clipOrigin, 0.0, 1.0);
}
// Passed on per vertex: a division at every pixel costs more.
vec2 atlasTexelSize() {
    return 1.0 / vec2(textureSize(atlas, 0));
}
)";

// A quad's image coordinates are fixed point with 16 fractional bits: at its reference
// pixel's centre, and their change per pixel along x and along y. The sums wrap around in 32
// bits; only their result, which for a pixel the quad may cover lies within the image or
// close to it, needs to fit, and wrapping then gives it exactly. The fragment shader is built
// twice, for pages sampled nearest and for filtered ones (`filtered`, defined before it).
constexpr int fractionBits = 16;
const std::string fixedPointSource = "const int fractionBits = " + std::to_string(fractionBits) + ";\n";
const char* vertexSource = R"(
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

const char* fragmentSource = R"(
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

const char* pointVertexSource = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec4 color;
uniform float pointSize;
flat out vec4 fragColor;
void main() {
    gl_Position = clipPosition(position);
    POINT_SIZE(pointSize);
    fragColor = color;
}
)";

// Squares show only the white block, so their points need nothing but the vertex colour; the
// cut-off of masked drawing is made per square before it is added.
const char* pointFragmentSource = R"(
flat in vec4 fragColor;
out vec4 outColor;
void main() {
    outColor = fragColor;
}
)";

// Pixel rows are drawn by bands of four screen lines, from 4b to 4b + 3: the software
// rasteriser shades blocks of 4 x 4 pixels, which such a band fills whole. A band's rectangle
// carries one span for each of its lines, (first pixel, pixel after the last, atlas column
// minus screen column, atlas row), empty where the line has none; a line with several spans
// gets a rectangle for each, drawn in the spans' order so that the last opaque texel shows.
// Everything is whole numbers, and the texel is sampled at its centre, so every driver picks
// the same texel.
constexpr int bandLines = 4;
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
    int line = pixel.y % 4;
    ivec4 span = line == 0 ? span0 : line == 1 ? span1 : line == 2 ? span2 : span3;
    if (pixel.x < span.x || pixel.x >= span.y) discard;
    vec4 texel = textureLod(atlas, (vec2(pixel.x + span.z, span.w) + 0.5) * fragTexelSize, 0.0);
    if (texel.a < 0.5) discard;
    outColor = texel;
}
)";

enum class primitiveKind { quads, pixelRows, points };

struct quadVertex {
    batchVertex corner;
    GLint reference[4];
    GLint start[4];
    GLint steps[4];
};

struct pixelSpan {
    GLint first, end, texelShift, texelRow;
};

struct rowVertex {
    float x, y;
    pixelSpan lines[bandLines];
};

// A waiting pixel row: its span, its line, and how many spans its line had before it.
struct waitingRow {
    pixelSpan span;
    int line;
    int layer;
};

// A program for quads of one kind of page, sampled nearest or linearly.
struct quadProgram {
    GLuint program = 0;
    GLint alphaCutLocation = -1;
};

struct batchState {
    quadProgram quadPrograms[2];  // by whether the page is filtered
    GLuint pointProgram = 0;
    GLuint rowProgram = 0;
    GLuint vertexArray = 0;
    GLuint pointVertexArray = 0;
    GLuint rowVertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint pointVertexBuffer = 0;
    GLuint rowVertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLint pointSizeLocation = -1;
    size_t indexCapacityQuads = 0;
    std::vector<quadVertex> vertices;
    std::vector<batchVertex> points;
    std::vector<waitingRow> rows;
    std::vector<int> lineRows;  // waiting rows on each screen line
    std::vector<rowVertex> rowVertices;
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
    bool batching = true;
    int callsThisFrame = 0;
    int callsLastFrame = 0;
};

batchState batch;

GLuint compile(GLenum type, const char* prefix, const char* source) {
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

GLuint linkProgram(const char* vertex, const char* fragment, const std::string& fragmentPrefix = "") {
    GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, clipSpaceSource, vertex));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, (fixedPointSource + fragmentPrefix).c_str(), fragment));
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
    glGetFloatv(pointSizeRangeQuery, range);
    if (pointSizeGranularityQuery) glGetFloatv(pointSizeGranularityQuery, &granularity);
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

// A vertex array over a buffer of its own, for vertices of type T, whose first attributes are
// a batch vertex's position and colour.
template <typename T>
void createVertexArray(GLuint& vertexArray, GLuint& buffer, size_t cornerOffset) {
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batch.indexBuffer);
    vertexAttribute<T>(0, 2, GL_FLOAT, GL_FALSE, cornerOffset + offsetof(batchVertex, x));
    vertexAttribute<T>(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, cornerOffset + offsetof(batchVertex, red));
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
    glGenVertexArrays(1, &batch.rowVertexArray);
    glBindVertexArray(batch.rowVertexArray);
    glGenBuffers(1, &batch.rowVertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, batch.rowVertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batch.indexBuffer);
    vertexAttribute<rowVertex>(0, 2, GL_FLOAT, GL_FALSE, offsetof(rowVertex, x));
    for (GLuint line = 0; line < bandLines; ++line) {
        integerAttribute<rowVertex>(1 + line, 4, offsetof(rowVertex, lines) + line * sizeof(pixelSpan));
    }

    createVertexArray<batchVertex>(batch.pointVertexArray, batch.pointVertexBuffer, 0);
    createVertexArray<quadVertex>(batch.vertexArray, batch.vertexBuffer, offsetof(quadVertex, corner));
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

bool waiting() { return !batch.vertices.empty() || !batch.points.empty() || !batch.rows.empty(); }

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

// The program for quads of a page, linked on its first use: the intro has no filtered page.
const quadProgram& quadProgramFor(bool filtered) {
    quadProgram& quads = batch.quadPrograms[filtered];
    if (!quads.program) {
        quads.program = linkProgram(vertexSource, fragmentSource, filtered ? "const bool filtered = true;\n"
                                                                           : "const bool filtered = false;\n");
        quads.alphaCutLocation = glGetUniformLocation(quads.program, "alphaCut");
    }
    return quads;
}

void forgetPixelRows() {
    for (const waitingRow& row : batch.rows) batch.lineRows[size_t(row.line)] = 0;
    batch.rows.clear();
}

// The rectangles of the waiting rows, band by band and within a band layer by layer.
size_t buildRowRectangles() {
    int firstBand = batch.height;
    int lastBand = 0;
    int layers = 0;
    for (const waitingRow& row : batch.rows) {
        firstBand = std::min(firstBand, row.line / bandLines);
        lastBand = std::max(lastBand, row.line / bandLines);
        layers = std::max(layers, row.layer + 1);
    }
    struct bandLayer {
        int left, right;
        pixelSpan lines[bandLines];
    };
    std::vector<bandLayer> rectangles(size_t(lastBand - firstBand + 1) * size_t(layers),
                                      bandLayer{batch.width, 0, {}});
    for (const waitingRow& row : batch.rows) {
        bandLayer& rectangle = rectangles[size_t(row.line / bandLines - firstBand) * size_t(layers) + size_t(row.layer)];
        rectangle.lines[row.line % bandLines] = row.span;
        rectangle.left = std::min(rectangle.left, row.span.first);
        rectangle.right = std::max(rectangle.right, row.span.end);
    }
    batch.rowVertices.clear();
    for (size_t i = 0; i < rectangles.size(); ++i) {
        const bandLayer& rectangle = rectangles[i];
        if (rectangle.right <= rectangle.left) continue;
        auto top = float((firstBand + int(i / size_t(layers))) * bandLines);
        auto left = float(rectangle.left);
        auto right = float(rectangle.right);
        for (auto [x, y] : {std::pair{left, top}, std::pair{right, top}, std::pair{right, top + bandLines},
                            std::pair{left, top + bandLines}}) {
            rowVertex vertex{x, y, {}};
            std::copy(std::begin(rectangle.lines), std::end(rectangle.lines), vertex.lines);
            batch.rowVertices.push_back(vertex);
        }
    }
    forgetPixelRows();
    uploadVertices(batch.rowVertexArray, batch.rowVertexBuffer, batch.rowVertices);
    return batch.rowVertices.size() / 4;
}

}  // namespace

void createBatch(int width, int height) {
    batch.width = width;
    batch.height = height;
    batch.lineRows.assign(size_t(height), 0);
    setViewport(width, height);
    batch.rowProgram = linkProgram(rowVertexSource, rowFragmentSource);
    batch.pointProgram = linkProgram(pointVertexSource, pointFragmentSource);
    batch.pointSizeLocation = glGetUniformLocation(batch.pointProgram, "pointSize");
    createVertexArrays();
    reserveIndices(1);
    batch.largestPoint = largestExactPoint();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void warmUpBatch() {
    int page = defaultAtlasPage();
    int white = atlasWhiteTexel();
    const quadImage whiteBlock{0, 0, 0, 0, 1, 0, 0, 1, white, white, 1, 1};
    const batchVertex corners[4] = {
        {0, 0, 255, 255, 255, 255}, {1, 0, 255, 255, 255, 255}, {1, 1, 255, 255, 255, 255}, {0, 1, 255, 255, 255, 255}};
    addQuad(page, BLEND_MASK, false, corners, whiteBlock);
    flushBatch();
    addQuad(page, BLEND_ALPHA, true, corners, whiteBlock);
    flushBatch();
    addPixelRow(page, BLEND_MASK, 0, 0, 1, 0, 0);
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
    startRun(page, blend, primitiveKind::quads, 0, mixes);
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
        batch.vertices.push_back(vertex);
    }
}

double firstPixelFrom(float edge) { return std::ceil(double(edge) - geometryShift - 0.5); }

squareAs howToDrawSquare(float size, float x, float y, bool replaces) {
    if (!(size >= 1 && size == std::floor(size))) return squareAs::quad;
    // The stars beyond the right and bottom edges: as quads they would split the run of points.
    if (x >= float(batch.width) || y >= float(batch.height) || x + size <= 0 || y + size <= 0) return squareAs::nothing;
    // Unbatched, every primitive is drawn at once: none waits in memory.
    if (replaces && batch.batching && squareCanvasOpen()) return squareAs::painted;
    if (size > float(batch.largestPoint)) return squareAs::quad;
    // Kept clear of the viewport's edge by more than rounding could move it.
    double margin = geometryShift;
    double centreX = double(x) + size / 2.0 - geometryShift;
    double centreY = double(y) + size / 2.0 - geometryShift;
    bool inside = centreX > batch.viewLeft + margin && centreX < batch.viewRight - margin &&
                  centreY > batch.viewTop + margin && centreY < batch.viewBottom - margin;
    return inside ? squareAs::point : squareAs::quad;
}

void addSquarePoint(int page, int blend, bool mixes, int size, const batchVertex& centre) {
    startRun(page, blend, primitiveKind::points, size, mixes);
    // The points of a run are squares of one size: an opaque one right where the one before
    // it lies covers every pixel of that one, which need not be drawn. The star field's burst
    // rings put runs of neighbouring stars on the same pixel.
    if (!batch.points.empty() && centre.alpha == 255 && batch.points.back().x == centre.x &&
        batch.points.back().y == centre.y) {
        batch.points.back() = centre;
    } else {
        batch.points.push_back(centre);
    }
}

void addPixelRow(int page, int blend, float x, float y, int width, int texelX, int texelY) {
    double line = firstPixelFrom(y);
    double first = firstPixelFrom(x);
    if (line < 0 || line >= batch.height || first >= batch.width || first + width <= 0) return;
    startRun(page, blend, primitiveKind::pixelRows, 0, false);
    auto start = int(first);
    pixelSpan span{std::max(start, 0), std::min(start + width, batch.width), texelX - start, texelY};
    int& layer = batch.lineRows[size_t(line)];
    batch.rows.push_back({span, int(line), layer++});
}

int batchPage() { return waiting() ? batch.page : -1; }

void endPrimitive() {
    if (!batch.batching) flushBatch();
}

void flushBatch() {
    settleSquareCanvas();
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
        size_t rectangles = buildRowRectangles();
        reserveIndices(rectangles);
        glUseProgram(batch.rowProgram);
        glDrawElements(GL_TRIANGLES, GLsizei(rectangles * 6), GL_UNSIGNED_INT, nullptr);
    } else if (batch.kind == primitiveKind::points) {
        uploadVertices(batch.pointVertexArray, batch.pointVertexBuffer, batch.points);
        glUseProgram(batch.pointProgram);
        setPointSize(batch.pointSizeLocation, float(batch.pointSize));
        glDrawArrays(GL_POINTS, 0, GLsizei(batch.points.size()));
        batch.points.clear();
    } else {
        uploadVertices(batch.vertexArray, batch.vertexBuffer, batch.vertices);
        const quadProgram& program = quadProgramFor(atlasFiltered(batch.page));
        glUseProgram(program.program);
        glUniform1f(program.alphaCutLocation, blended ? -1.0f : 0.5f);
        size_t quads = batch.vertices.size() / 4;
        reserveIndices(quads);
        glDrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_INT, nullptr);
        batch.vertices.clear();
    }
    ++batch.callsThisFrame;
}

void dropBatch() {
    forgetPixelRows();
    batch.vertices.clear();
    batch.points.clear();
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

std::string RendererName() { return reinterpret_cast<const char*>(glGetString(GL_RENDERER)); }
