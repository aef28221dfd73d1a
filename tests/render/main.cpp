// Runs the picture tests in one window opened once: the drawing layer has a single
// context, as in the intro.
#include "platform/graphics.h"
#include "platform/system.h"
#include "stage/screen.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    InitPlatform();
    OpenGraphics(screenWidth, screenHeight, 0, 60, 0);
    return RUN_ALL_TESTS();
}
