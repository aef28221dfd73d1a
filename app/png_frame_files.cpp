#include "app/png_frame_files.h"

#include "app/frame_file_name.h"

namespace {

// Level 0 stores the pixels uncompressed: the fastest save, and a video encoder reads the
// files straight away.
constexpr int pngLevel = 0;

}  // namespace

PngFrameFiles::PngFrameFiles(std::filesystem::path directory) : directory(std::move(directory)) {
    std::error_code ignored;
    std::filesystem::create_directories(this->directory, ignored);
}

bool PngFrameFiles::write(uint32_t frameNumber, const PixmapRef& frame, std::string& reason) {
    const std::filesystem::path path = directory / frameFileName(frameNumber);
    const std::filesystem::path partial = directory / partialFrameFileName(frameNumber);
    std::string error;
    std::error_code renamed;
    if (SavePixmapAsPng(frame, partial.string(), pngLevel, &error)) {
        std::filesystem::rename(partial, path, renamed);
        if (!renamed) return true;
        error = renamed.message();
    }
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    // The platform's reason names the file it wrote, which is the partial one.
    const std::string partialPrefix = partial.string() + ": ";
    if (error.starts_with(partialPrefix)) error.erase(0, partialPrefix.size());
    reason = path.string() + ": " + error;
    return false;
}
