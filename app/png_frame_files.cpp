#include "app/png_frame_files.h"

#include "app/frame_file_name.h"
#include "platform/files.h"

#include <cstdio>

namespace {

// Level 0 stores the pixels uncompressed: the fastest save, and a video encoder reads the
// files straight away.
constexpr int pngLevel = 0;

}  // namespace

PngFrameFiles::PngFrameFiles(std::string directory) : directory(std::move(directory)) { MakeDirectory(this->directory); }

bool PngFrameFiles::write(uint32_t frameNumber, const PixmapRef& frame, std::string& reason) {
    // A forward slash separates a path's parts on Windows too.
    const std::string path = directory + "/" + frameFileName(frameNumber);
    const std::string partial = directory + "/" + partialFrameFileName(frameNumber);
    std::string error;
    if (SavePixmapAsPng(frame, partial, pngLevel, &error) && MoveFileOver(partial, path, error)) return true;
    std::remove(partial.c_str());
    // The platform's reason names the file it wrote, which is the partial one.
    const std::string partialPrefix = partial + ": ";
    if (error.starts_with(partialPrefix)) error.erase(0, partialPrefix.size());
    reason = path + ": " + error;
    return false;
}
