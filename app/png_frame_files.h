// Recorded frames as PNG files, record/image00000.png, record/image00001.png, ... Each file
// appears under its name only once it is complete, so whatever reads the directory never
// takes a part-written file (a full disk, a file-size limit) for a frame.
#pragma once

#include "app/recorder.h"

#include <string>

class PngFrameFiles : public FrameWriter {
public:
    // Creates the directory when it is missing; when it cannot, the first frame says why.
    explicit PngFrameFiles(std::string directory = "record");
    bool write(uint32_t frameNumber, const PixmapRef& frame, std::string& reason) override;

private:
    const std::string directory;
};
