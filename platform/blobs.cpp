// The registry of blobs built into the executable. Loaders open a blob by "incbin::" + name;
// any other url is read as a file, which only the tools and tests use.
#include "platform/blobs.h"

#include <fstream>
#include <iterator>
#include <map>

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
    std::ifstream file(url, std::ios::binary);
    if (!file) return false;
    fileBytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    bytes = fileBytes;
    return true;
}
