// Names of the recorded frame files. Numbers are zero-padded to five digits and simply grow
// wider beyond 99999, so a long recording never reuses a name and overwrites an earlier frame.
#pragma once

#include <cstdint>
#include <string>

// "image00042.png" for frame 42, "image100000.png" for frame 100000.
std::string frameFileName(uint32_t frameNumber);
// ".image00042.png.partial": where frame 42 is written until it is complete. Hidden, and not
// ending in .png, so no pattern that picks the frames picks it too.
std::string partialFrameFileName(uint32_t frameNumber);
