#include "app/frame_file_name.h"

#include <cstdio>

std::string frameFileName(uint32_t frameNumber) {
    char name[32];
    std::snprintf(name, sizeof name, "image%05u.png", unsigned(frameNumber));
    return name;
}

std::string partialFrameFileName(uint32_t frameNumber) {
    char name[40];
    std::snprintf(name, sizeof name, ".image%05u.png.partial", unsigned(frameNumber));
    return name;
}
