// Ogg's page checksum, shared by the Vorbis decoder's check of whole streams and the fuzzer
// that repairs the pages it mutates.
#pragma once

#include <cstddef>
#include <cstdint>

// CRC-32, polynomial 0x04C11DB7, not reflected, starting from 0, taken over the page with its
// own checksum field (bytes 22 to 25) counted as zeros.
uint32_t oggPageChecksum(const uint8_t* page, size_t length);
