// Loading a sound: the bytes behind a url, decoded whole on every core.
#include "platform/sound.h"

#include "platform/blobs.h"

#include <algorithm>
#include <thread>

SoundRef LoadSound(const std::string& url, int flags) {
    std::vector<uint8_t> fileBytes;
    std::span<const uint8_t> bytes;
    if (!OpenUrl(url, fileBytes, bytes)) return nullptr;
    SoundRef sound = DecodeVorbis(bytes, std::max(1, static_cast<int>(std::thread::hardware_concurrency())));
    if (sound) sound->loop = (flags & SOUND_LOOP) != 0;
    return sound;
}
