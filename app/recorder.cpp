#include "app/recorder.h"

#include "platform/graphics.h"
#include "stage/screen.h"

#include <csignal>

namespace {

// One frame being written and one waiting for it: drawing the next frame overlaps the write,
// and at about 2.4 MB a frame the memory stays small.
constexpr size_t maxFramesInFlight = 2;

}  // namespace

Recorder::Recorder(std::unique_ptr<FrameWriter> frameWriter, std::FILE* log)
    : frameWriter(std::move(frameWriter)), log(log) {
#ifdef SIGXFSZ
    // A file that reaches the file-size limit would otherwise end the process with SIGXFSZ
    // part way through a frame: no count of the lost frames, and the part-written file left
    // behind. Ignored, the write fails with EFBIG and is handled like a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    writer = std::thread(&Recorder::writeFrames, this);
}

Recorder::~Recorder() {
    {
        std::lock_guard lock(mutex);
        closing = true;
    }
    changed.notify_all();
    writer.join();
    if (framesLost == 0) return;
    std::fprintf(log, "Recorder: %u of %u frames could not be written\n", unsigned(framesLost), unsigned(nextFrameNumber));
    std::fflush(log);
}

void Recorder::submit(PixmapRef frame) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return pending.size() < maxFramesInFlight; });
    pending.push_back({nextFrameNumber, std::move(frame)});
    ++nextFrameNumber;
    lock.unlock();
    changed.notify_all();
}

void Recorder::writeFrames() {
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return !pending.empty() || closing; });
        if (pending.empty()) return;
        // The frame stays in the queue while it is written, so it counts against the bound.
        const PendingFrame& frame = pending.front();
        lock.unlock();
        write(frame);
        lock.lock();
        pending.pop_front();
        changed.notify_all();
    }
}

void Recorder::write(const PendingFrame& frame) {
    std::string reason;
    if (frameWriter->write(frame.frameNumber, frame.pixmap, reason)) return;
    if (framesLost++ > 0) return;
    std::fprintf(log, "Recorder: cannot write %s; frames that cannot be written are skipped and counted until the recording ends\n",
                 reason.c_str());
    std::fflush(log);
}

void recordFrame(Recorder& recorder) {
    recorder.submit(GrabPixmap(0, 0, screenWidth, screenHeight));
}
