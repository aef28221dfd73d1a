// The choice between painting a square, drawing it as a point and drawing it as a quad.
#include "platform/drawing/square_routing.h"

#include "platform/drawing/back_buffer.h"
#include "platform/drawing/batch.h"
#include "platform/drawing/gl_api.h"
#include "platform/drawing/pixel_grid.h"
#include "platform/drawing/square_canvas.h"
#include "platform/drawing/viewport.h"

#include <cmath>

namespace {

int largestPoint = 1;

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

}  // namespace

void createSquareRouting() { largestPoint = largestExactPoint(); }

squareAs howToDrawSquare(float size, float x, float y, bool replaces) {
    if (!(size >= 1 && size == std::floor(size))) return squareAs::quad;
    // The stars beyond the right and bottom edges: as quads they would split the run of points.
    if (x >= float(backBufferWidth()) || y >= float(backBufferHeight()) || x + size <= 0 || y + size <= 0) {
        return squareAs::nothing;
    }
    // Unbatched, every primitive is drawn at once: none waits in memory.
    if (replaces && batchingOn() && squareCanvasOpen()) return squareAs::painted;
    if (size > float(largestPoint)) return squareAs::quad;
    // Kept clear of the viewport's edge by more than rounding could move it.
    const viewportRect& view = currentViewport();
    double margin = geometryShift;
    double centreX = double(x) + size / 2.0 - geometryShift;
    double centreY = double(y) + size / 2.0 - geometryShift;
    bool inside = centreX > view.left + margin && centreX < view.right - margin && centreY > view.top + margin &&
                  centreY < view.bottom - margin;
    return inside ? squareAs::point : squareAs::quad;
}
