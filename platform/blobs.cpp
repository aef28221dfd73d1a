// The registry of blobs built into the executable. Loaders open a blob by "incbin::" + name;
// any other url is read as a file, which only the tools and tests use.
#include "platform/blobs.h"

#include <cstdio>
#include <map>
#include <memory>

namespace {

constexpr std::string_view incbinPrefix = "incbin::";

std::map<std::string, std::span<const uint8_t>, std::less<>>& registry() {
    static std::map<std::string, std::span<const uint8_t>, std::less<>> blobs;
    return blobs;
}

}  // namespace

void RegisterBlob(const std::string& name, const uint8_t* data, uint32_t size) {
    registry()[name] = std::span<const uint8_t>(data, size);
}

std::string blobUrl(std::string_view name) { return std::string(incbinPrefix) + std::string(name); }

bool OpenUrl(const std::string& url, std::vector<uint8_t>& fileBytes, std::span<const uint8_t>& bytes) {
    if (url.starts_with(incbinPrefix)) {
        auto blob = registry().find(std::string_view(url).substr(incbinPrefix.size()));
        if (blob == registry().end()) return false;
        bytes = blob->second;
        return true;
    }
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(url.c_str(), "rb"), std::fclose);
    if (!file) return false;
    fileBytes.clear();
    uint8_t chunk[1 << 16];
    while (const size_t got = std::fread(chunk, 1, sizeof chunk, file.get())) fileBytes.insert(fileBytes.end(), chunk, chunk + got);
    bytes = fileBytes;
    return !std::ferror(file.get());
}
