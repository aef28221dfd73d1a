#include "app/frame_file_name.h"
#include "app/recorder.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

namespace fs = std::filesystem;

TEST(FrameFileName, KeepsFiveDigitsAndGrowsWiderInsteadOfWrapping) {
    const struct {
        uint32_t frameNumber;
        const char* name;
    } cases[] = {
        {0, "image00000.png"},
        {1, "image00001.png"},
        {42, "image00042.png"},
        {9999, "image09999.png"},
        {99999, "image99999.png"},
        {100000, "image100000.png"},
        {4294967295u, "image4294967295.png"},
    };
    for (const auto& c : cases) EXPECT_EQ(frameFileName(c.frameNumber), c.name) << c.frameNumber;
}

// A small picture whose every pixel depends on the seed, so frames cannot be mistaken for
// one another.
PixmapRef makeFrame(int seed) {
    auto pixmap = std::make_shared<Pixmap>(7, 3);
    for (size_t i = 0; i < pixmap->pixels.size(); ++i) pixmap->pixels[i] = uint8_t(seed * 37 + i * 11);
    return pixmap;
}

std::vector<uint8_t> readPngPixels(const fs::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    return pixels;
}

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RecorderTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "recorder_test_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        record = root / "record";
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
    fs::path record;
    std::ostringstream log;
};

TEST_F(RecorderTest, CreatesTheMissingDirectoryWhenItStarts) {
    ASSERT_FALSE(fs::exists(record));
    Recorder recorder(record, log);
    EXPECT_TRUE(fs::is_directory(record));
}

TEST_F(RecorderTest, WritesEveryQueuedFrameUnderItsOwnNumberBeforeItIsDestroyed) {
    constexpr int frames = 6;  // more than can wait at once, so submitting has to block
    {
        Recorder recorder(record, log);
        for (int n = 0; n < frames; ++n) recorder.submit(makeFrame(n));
        EXPECT_EQ(recorder.recordFrameNumber(), uint32_t(frames));
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(record), fs::directory_iterator()), frames);
    for (int n = 0; n < frames; ++n) {
        const fs::path file = record / frameFileName(n);
        EXPECT_EQ(readPngPixels(file), makeFrame(n)->pixels) << file;
        // The writer thread must not change a byte of what a plain save would write.
        const fs::path reference = root / "reference.png";
        ASSERT_TRUE(SavePixmapAsPng(makeFrame(n), reference.string(), 0));
        EXPECT_EQ(readBytes(file), readBytes(reference)) << file;
    }
    EXPECT_EQ(log.str(), "");
}

TEST_F(RecorderTest, ReportsOnlyTheFirstFrameThatCannotBeWrittenAndNumbersRunOn) {
    // A directory where a frame file should go makes exactly that frame fail.
    fs::create_directories(record / frameFileName(1));
    fs::create_directories(record / frameFileName(3));
    {
        Recorder recorder(record, log);
        for (int n = 0; n < 5; ++n) recorder.submit(makeFrame(n));
        EXPECT_EQ(recorder.recordFrameNumber(), 5u);
    }
    const std::string report = log.str();
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
    EXPECT_NE(report.find((record / frameFileName(1)).string()), std::string::npos) << report;
    EXPECT_EQ(report.find(frameFileName(3)), std::string::npos) << report;
    for (int n : {0, 2, 4}) EXPECT_EQ(readPngPixels(record / frameFileName(n)), makeFrame(n)->pixels) << n;
}

TEST_F(RecorderTest, RunsOnWithOneReportWhenTheDirectoryCannotBeMade) {
    std::ofstream(record) << "not a directory";
    {
        Recorder recorder(record, log);
        for (int n = 0; n < 3; ++n) recorder.submit(makeFrame(n));
        EXPECT_EQ(recorder.recordFrameNumber(), 3u);
    }
    const std::string report = log.str();
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
    EXPECT_NE(report.find((record / frameFileName(0)).string()), std::string::npos) << report;
    EXPECT_EQ(readBytes(record), "not a directory");
}

TEST_F(RecorderTest, SubmittingBlocksWhileTwoFramesAreUnwritten) {
    // Opening a named pipe for writing waits for a reader: the writer thread stalls on frame
    // 0 until the test reads it.
    fs::create_directories(record);
    const fs::path stalled = record / frameFileName(0);
    ASSERT_EQ(mkfifo(stalled.c_str(), 0600), 0);
    Recorder recorder(record, log);
    recorder.submit(makeFrame(0));
    recorder.submit(makeFrame(1));
    std::atomic<bool> thirdQueued = false;
    std::thread render([&] {
        recorder.submit(makeFrame(2));
        thirdQueued = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(thirdQueued);

    const std::string written = readBytes(stalled);
    render.join();
    EXPECT_TRUE(thirdQueued);
    const fs::path reference = root / "reference.png";
    ASSERT_TRUE(SavePixmapAsPng(makeFrame(0), reference.string(), 0));
    EXPECT_EQ(written, readBytes(reference));
}

}  // namespace
