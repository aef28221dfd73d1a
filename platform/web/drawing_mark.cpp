// The start-up's wait for the browser's graphics process. WebGL hands the drawing to another
// process, and whatever reads from it (a grab from the back buffer, a shader's status) waits
// there until all the drawing asked for before it is done: shaders compiled for their first
// draws can take that process a tenth of a second. A fence asked after each step tells,
// without waiting, when that drawing is done, and the next step begins only then.
#include "platform/web/page.h"

#include <GLES3/gl3.h>
#include <emscripten/html5.h>

namespace {

GLsync mark = nullptr;

}  // namespace

void markDrawingSoFar() {
    // Before the window opens there is no drawing to wait for.
    if (emscripten_webgl_get_current_context() == 0) return;
    if (mark) glDeleteSync(mark);
    mark = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
}

bool drawingSoFarDone() {
    if (!mark) return true;
    GLint status = GL_UNSIGNALED;
    glGetSynciv(mark, GL_SYNC_STATUS, 1, nullptr, &status);
    if (status != GL_SIGNALED) return false;
    glDeleteSync(mark);
    mark = nullptr;
    return true;
}
