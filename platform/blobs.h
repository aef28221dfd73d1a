// Byte blobs built into the executable, registered under a name and opened as
// "incbin::" + name by the loaders, exactly as they would open a file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

void RegisterBlob(const std::string& name, const uint8_t* data, uint32_t size);
// "incbin::" + name: the url the loaders open a registered blob by.
std::string blobUrl(std::string_view name);

// The bytes behind "incbin::" + a registered name, or the contents of a file for any other
// url. False when neither exists.
bool OpenUrl(const std::string& url, std::vector<uint8_t>& fileBytes, std::span<const uint8_t>& bytes);
