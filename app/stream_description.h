// What the stream build's standard output holds, said by the build itself so that the video
// export reads it instead of knowing it: the picture's size and pixel layout, the frame rate,
// and the frame from which on the credits stand. Frame 0 is the start of the music.
#pragma once

#include <cstdio>

// One "name=value" line each: width, height, pixel_format, frame_rate, credits_frame.
void describeStream(std::FILE* out);
