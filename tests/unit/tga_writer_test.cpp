// The generators' TGA writer, byte for byte on pictures small enough to work by hand.
#include "tools/tga_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string footer("\0\0\0\0\0\0\0\0TRUEVISION-XFILE.\0", 26);

TEST(EncodeTga, StoresTheBottomRowFirstInBlueGreenRedOrder) {
    picture image(2, 2, {});
    image.at(0, 0) = {1, 2, 3};
    image.at(1, 0) = {4, 5, 6};
    image.at(0, 1) = {7, 8, 9};
    image.at(1, 1) = {10, 11, 12};

    std::vector<uint8_t> expected = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 24, 0,
                                     9, 8, 7, 12, 11, 10,  // bottom row
                                     3, 2, 1, 6,  5,  4};  // top row
    expected.insert(expected.end(), footer.begin(), footer.end());
    EXPECT_EQ(encodeTga(image), expected);
}

TEST(EncodeTga, WritesSizesAbove255LittleEndian) {
    const std::vector<uint8_t> bytes = encodeTga(picture(300, 1, {}));
    ASSERT_EQ(bytes.size(), 18u + 300 * 3 + 26);
    EXPECT_EQ(bytes[12], 0x2C);  // 300 = 0x012C
    EXPECT_EQ(bytes[13], 0x01);
    EXPECT_EQ(bytes[14], 1);
    EXPECT_EQ(bytes[15], 0);
}

}  // namespace
