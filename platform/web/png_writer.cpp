// A page writes no files: the video build that saves its frames is native only. The recorder
// is part of the shared intro code, so the operations exist and always refuse.
#include "platform/files.h"
#include "platform/pixmap.h"

void MakeDirectory(const std::string&) {}

bool MoveFileOver(const std::string&, const std::string&, std::string& error) {
    error = "a page in a browser writes no files";
    return false;
}

bool SavePixmapAsPng(const PixmapRef&, const std::string& path, int, std::string* error) {
    if (error) *error = path + ": a page in a browser writes no files";
    return false;
}
