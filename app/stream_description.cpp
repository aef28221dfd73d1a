#include "app/stream_description.h"

#include "app/intro.h"
#include "stage/screen.h"

void describeStream(std::FILE* out) {
    std::fprintf(out, "width=%d\nheight=%d\npixel_format=rgba\nframe_rate=%d\ncredits_frame=%d\n", int(screenWidth),
                 int(screenHeight), int(1000 / fixedStepMs), firstCreditsFrame() + 1);
}
