// The fixed-clock intro run through its whole timeline and then ten minutes more of its final
// frame, frame by frame as the intro runs them but presented at once, so no real time passes:
// the stopped star field gains no star, memory stays where it was and the picture stays the
// same.
#include "app/intro.h"
#include "assets/assets.h"
#include "platform/graphics.h"
#include "stage/cues.h"
#include "stage/screen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <malloc.h>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
// AddressSanitizer holds freed blocks back in a quarantine of up to 256 MB and spreads reuse
// over its own size classes, so resident memory creeps up while the driver allocates and
// frees every frame; there only the live heap tells.
constexpr bool residentMemoryShowsLeaks = false;
#else
constexpr bool residentMemoryShowsLeaks = true;
#endif

namespace {

void runAndPresent(Intro& intro) {
    runFrame(intro, 0);
    Flip(0);
}

// 20 ms a frame: frame 11498 is the first ended one, and the logo comes to rest in frame 11500.
constexpr int restingFrame = int(logoRestCs * 10 / fixedStepMs);
constexpr int tenMinutesOfFrames = 10 * 60 * 50;

// Bytes handed out by the allocator and not yet freed, all threads' arenas together.
size_t liveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

long residentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
    }
    return -1;
}

}  // namespace

TEST(LongRun, TheFinalFrameHoldsItsStarsMemoryAndPicture) {
    registerAssets();
    Intro intro = prepareIntro({.realTimeClock = false, .recordFrames = false});
    startTimeline(intro, 0);
    int frame = 0;
    while (++frame <= restingFrame) runAndPresent(intro);
    ASSERT_FALSE(timelineRunning(intro.timeline));
    // The spiral, five new stars a frame, is what would pile up in a field that still spawned.
    ASSERT_EQ(intro.stars.starPattern, patternSpiral);

    const size_t stars = intro.stars.field.stars.size();
    const size_t capacity = intro.stars.field.stars.capacity();
    runFrame(intro, 0);
    const PixmapRef restingPicture = GrabPixmap(0, 0, screenWidth, screenHeight);
    Flip(0);
    const size_t heapBefore = liveHeapBytes();
    const long residentBefore = residentKb();

    for (int more = 0; more < tenMinutesOfFrames; ++more) runAndPresent(intro);
    runFrame(intro, 0);

    EXPECT_EQ(intro.stars.field.stars.size(), stars);
    EXPECT_EQ(intro.stars.field.stars.capacity(), capacity);
    // A leak of a single byte a frame would show as 30 KB.
    const size_t heapAfter = liveHeapBytes();
    EXPECT_LE(heapAfter, heapBefore + 16 * 1024) << "live heap grew from " << heapBefore << " to " << heapAfter;
    const long residentAfter = residentKb();
    if (residentMemoryShowsLeaks) {
        EXPECT_LE(residentAfter, residentBefore + 4 * 1024) << "resident memory grew from " << residentBefore << " kB";
    }
    EXPECT_EQ(GrabPixmap(0, 0, screenWidth, screenHeight)->pixels, restingPicture->pixels);
}
