#include "app/raw_frame_stream.h"

#include "platform/system.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

RawFrameStream::RawFrameStream(int fd) : fd(fd) { PrepareFrameStream(fd); }

bool RawFrameStream::write(uint32_t frameNumber, const PixmapRef& frame, std::string& reason) {
    const std::string what = "frame " + std::to_string(frameNumber) + " to the frame stream: ";
    if (fd < 0) {
        reason = what + "the stream was closed after an earlier frame failed";
        return false;
    }
    const uint8_t* bytes = frame->pixels.data();
    size_t left = frame->pixels.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, bytes, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            reason = what + std::strerror(written < 0 ? errno : EIO);
            close(fd);
            fd = -1;
            return false;
        }
        bytes += written;
        left -= size_t(written);
    }
    return true;
}
