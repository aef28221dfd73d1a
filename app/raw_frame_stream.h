// Recorded frames as one raw stream on a file descriptor (standard output in the stream
// build): each frame's 1024 x 576 RGBA bytes, rows top first, frame after frame, for a video
// encoder reading a pipe. No PNG is written or decoded on the way.
#pragma once

#include "app/recorder.h"

class RawFrameStream : public FrameWriter {
public:
    explicit RawFrameStream(int fd);
    // Once a frame fails, the stream is closed and nothing more is written: a frame after a
    // torn one would sit at the wrong place, and the reader sees the stream end instead.
    bool write(uint32_t frameNumber, const PixmapRef& frame, std::string& reason) override;

private:
    int fd;
};
