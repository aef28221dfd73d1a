// The video builds' frame recorder. Each finished frame is read back before it is presented
// and handed to a writer thread that writes it out (as a PNG file, or onto a raw stream for
// the video export), so writing one frame overlaps drawing the next; only a couple of frames
// wait at a time, which bounds the memory.
#pragma once

#include "platform/pixmap.h"

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// Where the recorded frames go. Called on the writer thread only, one frame after another.
class FrameWriter {
public:
    virtual ~FrameWriter() = default;
    // Writes the frame whole, or leaves nothing a reader could take for it. On failure the
    // reason names what could not be written.
    virtual bool write(uint32_t frameNumber, const PixmapRef& frame, std::string& reason) = 0;
};

class Recorder {
public:
    // Failures go to log: one line for the first frame that cannot be written, and one more
    // when the recorder is destroyed with the number of frames lost, if any were. File-size
    // limits make a write fail instead of ending the process (see the constructor).
    explicit Recorder(std::unique_ptr<FrameWriter> frameWriter, std::FILE* log = stderr);
    // Writes every frame still waiting before it returns.
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Queues the frame under the next number; blocks while the writer is a couple of frames
    // behind. The number advances whether or not the frame can be written later.
    void submit(PixmapRef frame);
    uint32_t recordFrameNumber() const { return nextFrameNumber; }

private:
    struct PendingFrame {
        uint32_t frameNumber;
        PixmapRef pixmap;
    };

    void writeFrames();
    void write(const PendingFrame& frame);

    const std::unique_ptr<FrameWriter> frameWriter;
    std::FILE* const log;
    uint32_t nextFrameNumber = 0;
    uint32_t framesLost = 0;  // touched by the writer thread only until it is joined

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<PendingFrame> pending;  // queued or being written
    bool closing = false;
    std::thread writer;
};

// Captures the finished back buffer and queues it; changes no drawing state.
void recordFrame(Recorder& recorder);
