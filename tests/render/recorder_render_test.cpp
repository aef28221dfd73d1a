// The video build's recorder against the real back buffer: file n holds exactly the finished
// frame at 20 (n + 1) ms of the timeline, credits included, as a stored 8-bit RGBA PNG.
#include "app/frame_file_name.h"
#include "app/intro.h"
#include "assets/assets.h"
#include "platform/graphics.h"
#include "stage/screen.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The recorder writes under the working directory, so the test moves into a fresh one.
class TemporaryWorkingDirectory {
public:
    TemporaryWorkingDirectory() : previous(fs::current_path()) {
        std::string pattern = (fs::temp_directory_path() / "recorder_render_XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path = pattern;
        fs::current_path(path);
    }
    ~TemporaryWorkingDirectory() {
        fs::current_path(previous);
        fs::remove_all(path);
    }

private:
    fs::path previous;
    fs::path path;
};

struct PngFile {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t format = 0;
    std::vector<uint8_t> pixels;
};

PngFile readPng(const fs::path& path) {
    PngFile file;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return file;
    file.width = image.width;
    file.height = image.height;
    file.format = image.format;
    image.format = PNG_FORMAT_RGBA;
    file.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, file.pixels.data(), 0, nullptr)) file.pixels.clear();
    return file;
}

TEST(RecorderRender, FileNHoldsTheFinishedFrameAtTwentyTimesNPlusOneMilliseconds) {
    TemporaryWorkingDirectory workingDirectory;
    std::vector<std::vector<uint8_t>> shown;
    {
        registerAssets();
        Intro intro = prepareIntro({.realTimeClock = false, .recordFrames = true});
        startTimeline(intro, 0);
        for (int64_t n = 0; n < 3; ++n) {
            runFrame(intro, 0);
            ASSERT_EQ(intro.timeline.timeMs, 20 * (n + 1));
            shown.push_back(GrabPixmap(0, 0, screenWidth, screenHeight)->pixels);
        }
        // Jump to the last running frame's time, so the next frame is the first with credits.
        intro.timeline.timeMs = 229940;
        runFrame(intro, 0);
        ASSERT_EQ(intro.timeline.remainingMs, 3);
        shown.push_back(GrabPixmap(0, 0, screenWidth, screenHeight)->pixels);
    }  // the recorder has written everything once the intro is gone

    for (size_t n = 0; n < shown.size(); ++n) {
        const fs::path path = fs::path("record") / frameFileName(uint32_t(n));
        const PngFile file = readPng(path);
        EXPECT_EQ(file.width, uint32_t(screenWidth)) << path;
        EXPECT_EQ(file.height, uint32_t(screenHeight)) << path;
        EXPECT_EQ(file.format, uint32_t(PNG_FORMAT_RGBA)) << path;
        EXPECT_TRUE(file.pixels == shown[n]) << path << " is not the frame as drawn";
        // Stored, not compressed: the file is at least as large as its pixels.
        EXPECT_GE(fs::file_size(path), uintmax_t(screenWidth) * screenHeight * 4) << path;
    }
    // The countdown moves on each frame, so a file one frame early or late would not match.
    EXPECT_FALSE(shown[0] == shown[1]);
    EXPECT_FALSE(shown[1] == shown[2]);
    EXPECT_FALSE(fs::exists(fs::path("record") / frameFileName(uint32_t(shown.size()))));
}

}  // namespace
