#include "app/recorder.h"

#include "app/frame_file_name.h"
#include "app/screen.h"
#include "platform/graphics.h"

namespace {

// One frame being saved and one waiting for it: drawing the next frame overlaps the save,
// and at about 2.4 MB a frame the memory stays small.
constexpr size_t maxFramesInFlight = 2;

// Level 0 stores the pixels uncompressed: the fastest save, and the video encoder reads
// the files straight away.
constexpr int pngLevel = 0;

}  // namespace

Recorder::Recorder(std::filesystem::path directory, std::ostream& log)
    : directory(std::move(directory)), log(log) {
    // A failure here shows up, with its reason, as the first frame that cannot be saved.
    std::error_code ignored;
    std::filesystem::create_directories(this->directory, ignored);
    writer = std::thread(&Recorder::writeFrames, this);
}

Recorder::~Recorder() {
    {
        std::lock_guard lock(mutex);
        closing = true;
    }
    changed.notify_all();
    writer.join();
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
        save(frame);
        lock.lock();
        pending.pop_front();
        changed.notify_all();
    }
}

void Recorder::save(const PendingFrame& frame) {
    const std::string path = (directory / frameFileName(frame.frameNumber)).string();
    std::string error;
    if (SavePixmapAsPng(frame.pixmap, path, pngLevel, &error) || failureReported) return;
    failureReported = true;
    // The platform's reason usually names the file already.
    const std::string reason = error.find(path) == std::string::npos ? path + ": " + error : error;
    log << "Recorder: cannot write " << reason
        << "; frames that cannot be written are skipped from here on without a further word\n";
    log.flush();
}

void recordFrame(Recorder& recorder) {
    recorder.submit(GrabPixmap(0, 0, screenWidth, screenHeight));
}
