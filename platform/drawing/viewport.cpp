// The viewport chosen once, when the window opens, and kept for the shaders' clip space and
// for the squares' choice of points.
#include "platform/drawing/viewport.h"

#include "platform/drawing/gl_api.h"

namespace {

viewportRect viewport;

}  // namespace

void setViewport(int width, int height) {
    GLint largest[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, largest);
    int marginX = largest[0] >= 2 * width ? width / 2 : 0;
    int marginY = largest[1] >= 2 * height ? height / 2 : 0;
    glViewport(-marginX, -marginY, width + 2 * marginX, height + 2 * marginY);
    viewport = {float(-marginX), float(-marginY), float(width + marginX), float(height + marginY)};
}

const viewportRect& currentViewport() { return viewport; }
