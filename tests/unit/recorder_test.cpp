#include "app/frame_file_name.h"
#include "app/png_frame_files.h"
#include "app/raw_frame_stream.h"
#include "app/recorder.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <iterator>
#include <set>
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
    for (const auto& c : cases) {
        EXPECT_EQ(frameFileName(c.frameNumber), c.name) << c.frameNumber;
        EXPECT_EQ(partialFrameFileName(c.frameNumber), std::string(".") + c.name + ".partial") << c.frameNumber;
    }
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

std::set<std::string> namesIn(const fs::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.insert(entry.path().filename().string());
    return names;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class RecorderTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "recorder_test_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        record = root / "record";
    }
    void TearDown() override {
        fs::remove_all(root);
        closeLog();
    }

    // What the recorders wrote to the log so far. The log is kept in memory, out of reach of
    // the file-size limits that some cases set.
    std::string logged() {
        std::fflush(log);
        return {logText, logSize};
    }
    void closeLog() {
        std::fclose(log);
        std::free(logText);
    }
    void clearLog() {
        closeLog();
        log = open_memstream(&logText, &logSize);
    }

    // Records the frames 0 .. count - 1 as PNG files in record/.
    void recordFrames(int count) {
        Recorder recorder(std::make_unique<PngFrameFiles>(record), log);
        for (int n = 0; n < count; ++n) recorder.submit(makeFrame(n));
        EXPECT_EQ(recorder.recordFrameNumber(), uint32_t(count));
    }

    fs::path root;
    fs::path record;
    char* logText = nullptr;
    size_t logSize = 0;
    std::FILE* log = open_memstream(&logText, &logSize);
};

TEST_F(RecorderTest, CreatesTheMissingDirectoryWhenItStarts) {
    ASSERT_FALSE(fs::exists(record));
    PngFrameFiles files(record);
    EXPECT_TRUE(fs::is_directory(record));
}

TEST_F(RecorderTest, WritesEveryQueuedFrameUnderItsOwnNumberBeforeItIsDestroyed) {
    constexpr int frames = 6;  // more than can wait at once, so submitting has to block
    recordFrames(frames);
    std::set<std::string> expected;
    for (int n = 0; n < frames; ++n) expected.insert(frameFileName(n));
    EXPECT_EQ(namesIn(record), expected);
    for (int n = 0; n < frames; ++n) {
        const fs::path file = record / frameFileName(n);
        EXPECT_EQ(readPngPixels(file), makeFrame(n)->pixels) << file;
        // The writer thread must not change a byte of what a plain save would write.
        const fs::path reference = root / "reference.png";
        ASSERT_TRUE(SavePixmapAsPng(makeFrame(n), reference.string(), 0));
        EXPECT_EQ(readBytes(file), readBytes(reference)) << file;
    }
    EXPECT_EQ(logged(), "");
}

// Restores the file-size limit it lowers.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit lowered = previous;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &previous); }

private:
    rlimit previous{};
};

TEST_F(RecorderTest, FramesThatCannotBeWrittenLeaveNoFileAreReportedOnceAndCountedAtTheEnd) {
    const struct {
        const char* name;
        std::function<void(const fs::path& record)> obstruct;
        std::set<int> lost;  // of frames 0 to 4
        const char* reason;
    } cases[] = {
        {"a directory where frames 1 and 3 go",
         [](const fs::path& record) {
             fs::create_directories(record / frameFileName(1));
             fs::create_directories(record / frameFileName(3));
         },
         {1, 3}, "Is a directory"},
        {"record is a plain file", [](const fs::path& record) { std::ofstream(record) << "not a directory"; },
         {0, 1, 2, 3, 4}, "Not a directory"},
        // Each frame file is about 150 bytes: every one is cut off part way.
        {"a file-size limit below a frame's size", [](const fs::path&) {}, {0, 1, 2, 3, 4}, "File too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(record);
        clearLog();
        c.obstruct(record);
        const bool limited = std::string(c.reason) == "File too large";
        {
            std::optional<FileSizeLimit> limit;
            if (limited) limit.emplace(100);
            recordFrames(5);
        }

        const std::vector<std::string> lines = linesOf(logged());
        ASSERT_EQ(lines.size(), 2u) << logged();
        const std::string firstLost = (record / frameFileName(uint32_t(*c.lost.begin()))).string();
        EXPECT_NE(lines[0].find("cannot write " + firstLost + ": " + c.reason), std::string::npos) << lines[0];
        EXPECT_EQ(lines[1], "Recorder: " + std::to_string(c.lost.size()) + " of 5 frames could not be written");
        if (!fs::is_directory(record)) continue;
        // Exactly the frames written, whole; nothing part-written under any name.
        std::set<std::string> expected;
        for (int n = 0; n < 5; ++n) {
            if (c.lost.contains(n) && !fs::is_directory(record / frameFileName(n))) continue;
            expected.insert(frameFileName(n));
            if (!c.lost.contains(n)) {
                EXPECT_EQ(readPngPixels(record / frameFileName(n)), makeFrame(n)->pixels) << n;
            }
        }
        EXPECT_EQ(namesIn(record), expected);
    }
}

TEST_F(RecorderTest, SubmittingBlocksWhileTwoFramesAreUnwritten) {
    // Opening a named pipe for writing waits for a reader: the writer thread stalls on frame
    // 0 until the test reads it.
    fs::create_directories(record);
    const fs::path stalled = record / partialFrameFileName(0);
    ASSERT_EQ(mkfifo(stalled.c_str(), 0600), 0);
    Recorder recorder(std::make_unique<PngFrameFiles>(record), log);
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

std::string pixelBytes(const PixmapRef& frame) {
    return {frame->pixels.begin(), frame->pixels.end()};
}

TEST(RawFrameStream, WritesFramesBackToBackAndStopsForGoodAtTheFirstFailure) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // A reader that has gone is an error to report, not a reason to die.
    auto previous = std::signal(SIGPIPE, SIG_IGN);
    RawFrameStream stream(ends[1]);
    std::string reason;
    ASSERT_TRUE(stream.write(0, makeFrame(0), reason)) << reason;
    ASSERT_TRUE(stream.write(1, makeFrame(1), reason)) << reason;
    std::string got(2 * makeFrame(0)->pixels.size(), '\0');
    ASSERT_EQ(read(ends[0], got.data(), got.size()), ssize_t(got.size()));
    EXPECT_EQ(got, pixelBytes(makeFrame(0)) + pixelBytes(makeFrame(1)));

    close(ends[0]);
    EXPECT_FALSE(stream.write(2, makeFrame(2), reason));
    EXPECT_EQ(reason, "frame 2 to the frame stream: Broken pipe");
    // Closed: nothing more goes out, even had the reader come back.
    EXPECT_EQ(fcntl(ends[1], F_GETFD), -1);
    EXPECT_FALSE(stream.write(3, makeFrame(3), reason));
    EXPECT_NE(reason.find("frame 3"), std::string::npos) << reason;
    std::signal(SIGPIPE, previous);
}

}  // namespace
