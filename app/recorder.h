// The video build's frame recorder. Each finished frame is read back before it is presented
// and handed to a writer thread that saves it as record/imageNNNNN.png, so writing one frame
// overlaps drawing the next; only a couple of frames wait at a time, which bounds the memory.
#pragma once

#include "platform/pixmap.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <thread>

class Recorder {
public:
    // Creates the directory when it is missing. Failures are written to log as one line, for
    // the first frame that cannot be saved only.
    explicit Recorder(std::filesystem::path directory = "record", std::ostream& log = std::cerr);
    // Saves every frame still waiting before it returns.
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Queues the frame under the next number; blocks while the writer is a couple of frames
    // behind. The number advances whether or not the file can be written later.
    void submit(PixmapRef frame);
    uint32_t recordFrameNumber() const { return nextFrameNumber; }

private:
    struct PendingFrame {
        uint32_t frameNumber;
        PixmapRef pixmap;
    };

    void writeFrames();
    void save(const PendingFrame& frame);

    const std::filesystem::path directory;
    std::ostream& log;
    uint32_t nextFrameNumber = 0;
    bool failureReported = false;  // touched by the writer thread only

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<PendingFrame> pending;  // queued or being written
    bool closing = false;
    std::thread writer;
};

// Captures the finished back buffer and queues it; changes no drawing state.
void recordFrame(Recorder& recorder);
