// A page writes no files: the video build that saves its frames is native only. The recorder
// is part of the shared intro code, so the operation exists and always refuses.
#include "platform/pixmap.h"

bool SavePixmapAsPng(const PixmapRef&, const std::string& path, int, std::string* error) {
    if (error) *error = path + ": a page in a browser writes no files";
    return false;
}
