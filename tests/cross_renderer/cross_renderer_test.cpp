// The same frames on two independent rasterisers: this executable draws the chosen frames once
// under Mesa's llvmpipe and once under its softpipe, each in a child process of its own (the
// driver is picked when the context is made), and requires the same pixels from both, but for
// one step of rounding per channel where a translucent glyph blends.
#include "app/intro.h"
#include "assets/assets.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "stage/screen.h"
#include "stars/star_field.h"
#include "tests/cross_renderer/chosen_frames.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

fs::path framePath(const fs::path& directory, size_t frame) { return directory / (std::to_string(frame) + ".rgba"); }

// The child's work: every chosen frame into the directory as raw RGBA, and the renderer's name.
int renderChosenFrames(const fs::path& directory) {
    registerAssets();
    InitPlatform();
    OpenGraphics(screenWidth, screenHeight, 0, 60, 0);
    Intro intro = prepareIntro({.realTimeClock = false, .recordFrames = false});
    for (size_t frame = 0; frame < chosenFrames().size(); ++frame) {
        drawChosenFrame(intro, chosenFrames()[frame]);
        PixmapRef pixels = GrabPixmap(0, 0, screenWidth, screenHeight);
        std::ofstream(framePath(directory, frame), std::ios::binary)
            .write(reinterpret_cast<const char*>(pixels->pixels.data()), std::streamsize(pixels->pixels.size()));
    }
    std::ofstream(directory / "renderer") << RendererName();
    return 0;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs this executable again with GALLIUM_DRIVER set; true when it drew every frame.
bool renderWith(const char* driver, const fs::path& directory) {
    fs::create_directories(directory);
    pid_t child = fork();
    if (child == 0) {
        setenv("GALLIUM_DRIVER", driver, 1);
        execl("/proc/self/exe", "cross_renderer_test", "--render", directory.c_str(), nullptr);
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class CrossRenderer : public testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string pattern = (fs::temp_directory_path() / "cross_renderer_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        ASSERT_TRUE(renderWith("llvmpipe", root / "llvmpipe"));
        ASSERT_TRUE(renderWith("softpipe", root / "softpipe"));
    }
    static void TearDownTestSuite() { fs::remove_all(root); }

    static std::string frame(const char* driver, size_t index) { return readFile(framePath(root / driver, index)); }

    static inline fs::path root;
};

TEST_F(CrossRenderer, EachDriverDrewTheFrames) {
    EXPECT_NE(readFile(root / "llvmpipe" / "renderer").find("llvmpipe"), std::string::npos);
    EXPECT_NE(readFile(root / "softpipe" / "renderer").find("softpipe"), std::string::npos);
    for (size_t index = 0; index < chosenFrames().size(); ++index) {
        EXPECT_EQ(frame("llvmpipe", index).size(), size_t(screenWidth) * screenHeight * 4) << index;
        EXPECT_EQ(frame("softpipe", index).size(), size_t(screenWidth) * screenHeight * 4) << index;
    }
}

TEST_F(CrossRenderer, ChosenFramesHaveTheSamePixelsButForBlendRounding) {
    for (size_t index = 0; index < chosenFrames().size(); ++index) {
        const chosenFrame& chosen = chosenFrames()[index];
        std::string one = frame("llvmpipe", index);
        std::string other = frame("softpipe", index);
        ASSERT_EQ(one.size(), other.size());
        int different = 0;
        int roundedBlends = 0;
        std::ostringstream where;
        for (size_t pixel = 0; pixel < one.size() / 4; ++pixel) {
            int x = int(pixel % screenWidth);
            int y = int(pixel / screenWidth);
            int step = 0;
            for (size_t channel = 0; channel < 3; ++channel) {
                step = std::max(step, std::abs(int(uint8_t(one[4 * pixel + channel])) -
                                               int(uint8_t(other[4 * pixel + channel]))));
            }
            if (step == 0) continue;
            if (step == 1 && mayBeBlended(chosen, x, y)) {
                ++roundedBlends;
            } else if (++different <= 5) {
                where << " (" << x << ", " << y << ")";
            }
        }
        EXPECT_EQ(different, 0) << chosen.name << ": first at" << where.str();
        RecordProperty(std::string("blend steps, ") + chosen.name, roundedBlends);
    }
}

// Both drivers agreeing is not enough: a star over the edge must show its part on the screen.
TEST_F(CrossRenderer, StarsOverTheEdgeShowTheirPartOnTheScreen) {
    // The squares painted by hand where the field's step moves the stars, the newest over the
    // older ones.
    std::vector<int> expected(size_t(screenWidth) * screenHeight, 0);
    for (star s : edgeStars()) {
        ASSERT_EQ(s.moveStar(), starOneShot);
        starPoint p = projectStar(s.x, s.y, s.z);
        for (int y = p.sy + screenCentreY; y < p.sy + screenCentreY + 3; ++y) {
            for (int x = p.sx + screenCentreX; x < p.sx + screenCentreX + 3; ++x) {
                if (x < screenWidth && y < screenHeight) expected[size_t(y) * screenWidth + size_t(x)] = starGrey(s.z, s.bo);
            }
        }
    }
    for (const char* driver : {"llvmpipe", "softpipe"}) {
        std::string shown = frame(driver, 0);
        ASSERT_EQ(shown.size(), expected.size() * 4);
        int wrong = 0;
        for (size_t pixel = 0; pixel < expected.size(); ++pixel) {
            for (size_t channel = 0; channel < 3; ++channel) {
                if (uint8_t(shown[4 * pixel + channel]) != expected[pixel]) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << driver;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--render") return renderChosenFrames(argv[2]);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
